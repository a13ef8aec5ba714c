// The settings file FCONFIG.DAT, over any bytes: it is read or refused with the one conversion error,
// the scroll-bar option is applied at most once, and no value holds a line end.

#include <cstdint>
#include <stdexcept>

#include <QString>

#include "settings/Einstellungen.h"
#include "settings/SprachTabelle.h"
#include "tests/fuzz/FuzzUmgebung.h"

namespace {

bool HatZeilenende(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    const TEingabeDatei eingabe("FCONFIG.DAT", daten, laenge);

    TEinstellungen einstellungen;
    TSprachTabelle sprachTabelle;
    int angewendet = 0;
    try {
        LeseEinstellungen(einstellungen, sprachTabelle, [&](bool roll_balken) {
            ++angewendet;
            Pruefe(roll_balken == einstellungen.roll_balken, "the option applied is the one read");
        });
        Pruefe(angewendet == 1, "a file read to its end applies the scroll-bar option once");
    } catch (const std::runtime_error &fehler) {
        const QString meldung = QString::fromUtf8(fehler.what());
        Pruefe(meldung.startsWith(u"''") && meldung.endsWith(u"'' ist kein gültiger Integer-Wert"),
               "the only failure is the conversion error");
        Pruefe(angewendet <= 1, "the scroll-bar option is applied at most once");
    }
    Pruefe(!HatZeilenende(einstellungen.save_dir) && !HatZeilenende(einstellungen.db_dir),
           "folder names hold no line end");
    return 0;
}
