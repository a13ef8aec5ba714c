// The display's deployment file over any bytes, read as start-up reads it: the file, then its
// sections [Datenbank] and [Anzeige]. Each is read or refused with a message that names the file,
// and what is read lies in its range. (That no message repeats the password is a test of its own:
// over any bytes the password may be any text, "ige]" of "[Anzeige]" or another key's value.)

#include <cstdint>
#include <optional>
#include <stdexcept>

#include <QFile>
#include <QString>

#include "results/Bereitstellung.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/RanglisteIni.h"
#include "tests/fuzz/FuzzUmgebung.h"

namespace {

void PruefeMeldung(const std::runtime_error &fehler)
{
    Pruefe(QString::fromUtf8(fehler.what()).startsWith(u"Rangliste.ini, "), "a refusal names the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    const TEingabeDatei eingabe("Rangliste.ini", daten, laenge);
    // Readable by its owner only, as a file with a password must be.
    QFile::setPermissions(QStringLiteral("Rangliste.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::optional<TRanglisteIni> ini;
    try {
        ini.emplace();
    } catch (const std::runtime_error &fehler) {
        PruefeMeldung(fehler);
        return 0;
    }
    Pruefe(ini->IstVorhanden(), "a file that exists is read");
    for (const QString &schluessel : ini->Schluessel(QStringLiteral("Datenbank")))
        Pruefe(ini->Wert(QStringLiteral("datenbank"), schluessel).has_value()
                   && ini->Wert(QStringLiteral("DATENBANK"), schluessel.toLower()).has_value(),
               "every key listed is found, regardless of case");

    try {
        const TVerbindungsDaten verbindung = LeseVerbindungsDaten(*ini);
        Pruefe(verbindung.port >= 1 && verbindung.port <= 65535, "a port from 1 to 65535");
    } catch (const std::runtime_error &fehler) {
        PruefeMeldung(fehler);
    }
    try {
        const TAnzeigeEinstellungen anzeige = LeseAnzeigeEinstellungen(*ini);
        Pruefe(!anzeige.skalierung
                   || (*anzeige.skalierung >= kleinsteSkalierung && *anzeige.skalierung <= groessteSkalierung),
               "a factor within its range");
        Pruefe(!anzeige.bildschirm || *anzeige.bildschirm >= 1, "a screen number from 1");
    } catch (const std::runtime_error &fehler) {
        PruefeMeldung(fehler);
    }
    return 0;
}
