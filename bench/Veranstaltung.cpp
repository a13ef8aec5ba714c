/*
 * Builds an event database from two invented fields of shooters, one ranked and one not, joined
 * into a single list before it is inserted.
 */
#include "bench/Veranstaltung.h"

#include <QDir>

#include "tools/DemoSchuetzen.h"
#include "tools/EventDatenbank.h"

namespace {

constexpr quint32 saat = 8;

} // namespace

void LegeVeranstaltungAn(const QString &ordner, int rangiert)
{
    std::vector<TSchuetze> feld = ErfindeSchuetzen(rangiert, saat, true);
    // Integer division: 1000 ranked shooters bring 50 more, fewer than 20 bring none. The next
    // seed makes this a separate draw.
    std::vector<TSchuetze> ohneResultat = ErfindeSchuetzen(rangiert / 20, saat + 1, true);
    // Alternates the two cases: even indexes get 0, odd ones no result.
    for (std::size_t i = 0; i < ohneResultat.size(); ++i)
        ohneResultat[i].resultat = i % 2 == 0 ? std::optional(0) : std::nullopt;
    feld.insert(feld.end(), ohneResultat.begin(), ohneResultat.end());

    auto datenbank = TEventDatenbank::Anlegen(QDir(ordner).filePath(QStringLiteral("fs.fdb")));
    LegeSchuetzenTabelleAn(datenbank);
    FuegeSchuetzenEin(datenbank, feld);
}
