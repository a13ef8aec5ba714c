// The language table over any language file: 600 lines at most, none holding a line end, and a
// new load leaves nothing of the one before.

#include <cstdint>

#include "settings/SprachTabelle.h"
#include "tests/fuzz/FuzzUmgebung.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    const TEingabeDatei eingabe("SPRACH_TABELLE.DEU", daten, laenge);

    TSprachTabelle tabelle;
    tabelle.FeldText[sprach_tabelle_laenge] = QStringLiteral("vom letzten Laden");
    tabelle.LadeSprachTabelle(sprache_deutsch);
    Pruefe(tabelle.akt_sprache == sprache_deutsch, "the code loaded for is kept");

    std::size_t zeichen = 0;
    for (int k = 1; k <= sprach_tabelle_laenge; ++k) {
        const QString &zeile = tabelle.FeldText[k];
        Pruefe(!zeile.contains(u'\n') && !zeile.contains(u'\r'), "a line holds no line end");
        zeichen += std::size_t(zeile.size());
    }
    Pruefe(zeichen <= laenge, "no line holds more characters than the file has bytes");
    Pruefe(tabelle.FeldText[sprach_tabelle_laenge] != u"vom letzten Laden", "loading empties the old lines");
    return 0;
}
