/*
 * Fills the settings from FCONFIG.DAT by position alone: reads and skips each move one line on, so
 * the skip counts between the fields must add up to the line numbers beside them. A line past the
 * end yields its default, while an empty line is taken as it stands: an empty club count throws, a
 * missing one gives 0. Only the language code is stored here; the language file is not loaded.
 */
#include "settings/Einstellungen.h"

#include <stdexcept>

#include "settings/DateiSuche.h"
#include "settings/FehlerText.h"
#include "settings/GanzzahlText.h"
#include "settings/SprachTabelle.h"
#include "settings/TextDatei.h"

namespace {

QString LiesNaechsteZeile(TTextDatei &datei, const QString &standard)
{
    return datei.IstZuEnde() ? standard : datei.LiesZeile();
}

void UeberspringeZeilen(TTextDatei &datei, int anzahl)
{
    // At the end LiesZeile returns an empty text and stays put, so skipping past a short file does
    // no harm.
    for (int i = 0; i < anzahl; ++i)
        datei.LiesZeile();
}

qint32 IntegerWert(const QString &text)
{
    const std::optional<qint32> wert = GanzzahlWert(text);
    if (!wert)
        throw std::runtime_error(FehlerText(QStringLiteral("''%1'' ist kein gültiger Integer-Wert").arg(text)));
    return *wert;
}

// Where the next line, line 14, comes from.
TZeile14 Zeile14(const TTextDatei &datei)
{
    // Asked first, because a file that did not open also counts as ended.
    if (!datei.IstOffen())
        return TZeile14::keineDatei;
    return datei.IstZuEnde() ? TZeile14::dateiEndet : TZeile14::gelesen;
}

} // namespace

void LeseEinstellungen(TEinstellungen &einstellungen, TSprachTabelle &sprachTabelle,
                       const std::function<void(bool roll_balken)> &wendeRollBalkenAn)
{
    TTextDatei datei(FindeDatei(QStringLiteral("FCONFIG.DAT")));
    // Reset before the first line that can throw, so that a second read does not keep an earlier
    // result.
    einstellungen.zeile14 = TZeile14::nichtErreicht;

    // The code is stored as a byte, so codes past 255 wrap; a word that is no number counts as 0.
    sprachTabelle.akt_sprache = static_cast<e_sprache>(GanzzahlWertOder(datei.LiesWort(), 0) & 0xFF);

    // The file's lines 2 to 19 as the installation lays them out; the display keeps five of them.
    UeberspringeZeilen(datei, 4);                                                              // 2 to 5
    einstellungen.anzahl_vereine = IntegerWert(LiesNaechsteZeile(datei, QStringLiteral("0"))); // 6
    UeberspringeZeilen(datei, 2);                                                              // 7, 8
    einstellungen.save_dir = LiesNaechsteZeile(datei, QStringLiteral("i:\\"));                 // 9
    UeberspringeZeilen(datei, 4);                                                              // 10 to 13
    einstellungen.zeile14 = Zeile14(datei);
    einstellungen.db_dir = LiesNaechsteZeile(datei, {});                               // 14
    UeberspringeZeilen(datei, 2);                                                      // 15, 16
    // Compared exactly: "y" or "Y" with a blank after it means no.
    einstellungen.roll_balken = LiesNaechsteZeile(datei, QStringLiteral("N")) == u"Y"; // 17
    if (wendeRollBalkenAn)
        wendeRollBalkenAn(einstellungen.roll_balken);
    UeberspringeZeilen(datei, 1);                                                            // 18
    einstellungen.save_file_nr = IntegerWert(LiesNaechsteZeile(datei, QStringLiteral("0"))); // 19
}
