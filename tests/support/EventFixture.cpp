/*
 * Invents shooters and writes them into a new event database, for tests that need a ranking whose
 * order they know beforehand.
 */
#include "tests/support/EventFixture.h"

#include "tools/EventDatenbank.h"

std::vector<TSchuetze> Rangfolge(int n)
{
    std::vector<TSchuetze> schuetzen;
    for (int k = 1; k <= n; ++k) {
        TSchuetze s;
        // Results fall as k rises, 99999 for k = 1 and 99998 for k = 2, so sorting by result gives
        // back the numbering.
        s.resultat = 100000 - k;
        s.name = QStringLiteral("Name%1").arg(k);
        s.vorname = QStringLiteral("Vorname%1").arg(k);
        s.vereinOrt = QStringLiteral("Ort%1").arg(k);
        s.vereinName = QStringLiteral("Verein%1").arg(k);
        schuetzen.push_back(s);
    }
    return schuetzen;
}

void LegeEventAn(const TArbeitsVerzeichnis &verzeichnis, const std::vector<TSchuetze> &schuetzen,
                 const TVerbindungsDaten &daten)
{
    auto datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")), daten);
    LegeSchuetzenTabelleAn(datenbank);
    if (!schuetzen.empty())
        FuegeSchuetzenEin(datenbank, schuetzen);
}
