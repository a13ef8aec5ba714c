// The display's deployment file over any bytes: it is read or refused with a message that names the
// file and the line, and every key it lists can be looked up.

#include <cstdint>
#include <stdexcept>

#include <QString>

#include "settings/RanglisteIni.h"
#include "tests/fuzz/FuzzUmgebung.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    const TEingabeDatei eingabe("Rangliste.ini", daten, laenge);
    try {
        const TRanglisteIni ini;
        Pruefe(ini.vorhanden(), "a file that exists is read");
        for (const QString &schluessel : ini.schluessel(QStringLiteral("Datenbank")))
            Pruefe(ini.wert(QStringLiteral("datenbank"), schluessel).has_value()
                       && ini.wert(QStringLiteral("DATENBANK"), schluessel.toLower()).has_value(),
                   "every key listed is found, regardless of case");
    } catch (const std::runtime_error &fehler) {
        Pruefe(QString::fromUtf8(fehler.what()).startsWith(u"Rangliste.ini, Zeile "),
               "a refusal names the file and the line");
    }
    return 0;
}
