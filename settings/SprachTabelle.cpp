/*
 * Maps a language code to its file and its short code, and fills the numbered table from that
 * file. Both switches must treat the same codes as German, or the added words would not match the
 * loaded texts.
 */
#include "settings/SprachTabelle.h"

#include "settings/DateiSuche.h"
#include "settings/TextDatei.h"

std::unique_ptr<TSprachTabelle> SprachTabelle;

namespace {

QString SprachDatei(e_sprache sprache)
{
    switch (sprache) {
    case sprache_franzoesisch:
        return QStringLiteral("SPRACH_TABELLE.FRA");
    case sprache_italienisch:
        return QStringLiteral("SPRACH_TABELLE.ITA");
    default:
        return QStringLiteral("SPRACH_TABELLE.DEU");
    }
}

} // namespace

void TSprachTabelle::LadeSprachTabelle(e_sprache sprache)
{
    akt_sprache = sprache;
    // Cleared before the file is tried, so that neither a missing nor a shorter file leaves texts
    // of the previous language behind.
    FeldText = {};
    TTextDatei datei(FindeDatei(SprachDatei(sprache)));
    if (!datei.IstOffen())
        return;
    // Lines past 600 are ignored.
    for (int k = 1; k <= sprach_tabelle_laenge && !datei.IstZuEnde(); ++k)
        FeldText[k] = datei.LiesZeile();
}

QString SprachKuerzel(e_sprache sprache)
{
    switch (sprache) {
    case sprache_franzoesisch:
        return QStringLiteral("fr");
    case sprache_italienisch:
        return QStringLiteral("it");
    default:
        return QStringLiteral("de");
    }
}
