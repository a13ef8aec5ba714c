#pragma once

#include <QString>

// The ranking query's columns in the order it selects them, which is the order of the grid's
// columns, their widths and their titles.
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

// Everyone with a result above 0, best first; equal results in the tie-break order the competition
// software keeps in Altersrang, then by name. Built afresh for every run.
QString RanglistenAbfrage();
