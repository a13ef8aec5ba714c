#pragma once

#include <QString>

// The ranking query's columns in the order it selects them, which is the order of the grid's
// columns, their widths and their titles. A column added here needs its name below and its width
// and title in display/ResultatKolonnen; the compiler points at the switches that lack it.
enum e_kolonne : int {
    kolonne_resultat,
    kolonne_name,
    kolonne_vorname,
    kolonne_jahrgang,
    kolonne_alterskat,
    kolonne_vereinort,
    kolonne_vereinname,
    kolonnen_anzahl
};

// The column's name in the table fsschuetzen, as the query writes it.
QLatin1StringView KolonnenName(e_kolonne kolonne);

// Everyone with a result above 0, best first; equal results in the tie-break order the competition
// software keeps in Altersrang, then by name. Built afresh for every run.
QString RanglistenAbfrage();
