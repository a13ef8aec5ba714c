#pragma once

#include <optional>
#include <vector>

#include <QString>

class TEventDatenbank;

// One shooter's row of the results table, as the competition software keeps it.
struct TSchuetze
{
    std::optional<int> resultat; // nullopt: not shot yet (NULL)
    QString name;
    QString vorname;
    int jahrgang = 1980;
    QString altersKat = QStringLiteral("E");
    QString vereinOrt;
    QString vereinName;
    int altersrang = 0;
    std::optional<QString> geburtsdatum; // yyyy-mm-dd
};

// The results table with column types like the competition software's: text without a character set
// (ANSI bytes), a WIN1252 and a UTF8 column, a CHAR column, and columns the display does not read.
void LegeSchuetzenTabelleAn(TEventDatenbank &datenbank);
void FuegeSchuetzenEin(TEventDatenbank &datenbank, const std::vector<TSchuetze> &schuetzen, int ersteNummer = 1);
