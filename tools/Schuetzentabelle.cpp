/*
 * Creates the fsschuetzen table and fills it with shooters, both through TEventDatenbank. The
 * table has to exist before rows go in, because the insert is prepared against it. Each function
 * is one transaction, so a failed insert leaves none of its batch behind.
 */
#include "tools/Schuetzentabelle.h"

#include "tools/EventDatenbank.h"

// Fails if the table already exists. Lizenz and Erfasst are not filled by FuegeSchuetzenEin: the
// first stays NULL, the second takes its default time.
void LegeSchuetzenTabelleAn(TEventDatenbank &datenbank)
{
    datenbank.FuehreAus(QStringLiteral("CREATE TABLE fsschuetzen ("
                                       "  SchuetzenNr INTEGER NOT NULL PRIMARY KEY,"
                                       "  Lizenz VARCHAR(12),"
                                       "  Name VARCHAR(40),"
                                       "  Vorname VARCHAR(30),"
                                       "  Jahrgang SMALLINT,"
                                       "  Geburtsdatum DATE,"
                                       "  AltersKat CHAR(3),"
                                       "  VereinOrt VARCHAR(40) CHARACTER SET WIN1252,"
                                       "  VereinName VARCHAR(80) CHARACTER SET UTF8,"
                                       "  Resultat INTEGER,"
                                       "  Altersrang SMALLINT,"
                                       "  Erfasst TIMESTAMP DEFAULT CURRENT_TIMESTAMP)"));
}

// Numbers run on from ersteNummer: three shooters from 41 get 41, 42 and 43. They are the primary
// key, so the range must still be free.
void FuegeSchuetzenEin(TEventDatenbank &datenbank, const std::vector<TSchuetze> &schuetzen, int ersteNummer)
{
    std::vector<TEventDatenbank::TZeile> zeilen;
    zeilen.reserve(schuetzen.size());
    int nummer = ersteNummer;
    for (const TSchuetze &s : schuetzen) {
        // The order here must match the column list below, since values are matched by position. A
        // missing Resultat becomes NULL, while a result of 0 is sent as "0".
        zeilen.push_back({QString::number(nummer++), s.name, s.vorname, QString::number(s.jahrgang), s.geburtsdatum,
                          s.altersKat, s.vereinOrt, s.vereinName,
                          s.resultat ? std::optional(QString::number(*s.resultat)) : std::nullopt,
                          QString::number(s.altersrang)});
    }
    datenbank.FuegeEin(QStringLiteral("fsschuetzen"),
                       {QStringLiteral("SchuetzenNr"), QStringLiteral("Name"), QStringLiteral("Vorname"),
                        QStringLiteral("Jahrgang"), QStringLiteral("Geburtsdatum"), QStringLiteral("AltersKat"),
                        QStringLiteral("VereinOrt"), QStringLiteral("VereinName"), QStringLiteral("Resultat"),
                        QStringLiteral("Altersrang")},
                       zeilen);
}
