/*
 * Turns the section [Web] into a TWebEinstellungen whose member initialisers serve as the
 * defaults. Without the section the result is nullopt; a section without keys gives all defaults.
 * Unknown keys are refused first, then each value is checked by the typed readers of
 * TRanglisteIni, and the first bad one throws, so no partly read settings are returned.
 */
#include "settings/WebEinstellungen.h"

#include <array>

#include <QHostAddress>

namespace {

constexpr QLatin1StringView schluesselPort("Port");
constexpr QLatin1StringView schluesselAdresse("Adresse");
constexpr QLatin1StringView schluesselQr("QR");
constexpr QLatin1StringView schluesselVerbindungen("Verbindungen");
constexpr QLatin1StringView schluesselJeAdresse("VerbindungenJeAdresse");
constexpr QLatin1StringView schluesselZeitlimit("Zeitlimit");
constexpr QLatin1StringView schluesselAktualisierung("Aktualisierung");
// PruefeSchluessel accepts just these keys and lists them in this order in its message, so a new
// key must be added here as well as read below.
constexpr std::array webSchluessel{schluesselPort,          schluesselAdresse,   schluesselQr,
                                   schluesselVerbindungen,  schluesselJeAdresse, schluesselZeitlimit,
                                   schluesselAktualisierung};

// Takes a literal address only, since setAddress looks up no host names, and refuses an IPv6
// address with a scope such as "fe80::1%eth0". The result is Qt's own spelling of the address, not
// the text of the file.
QString Adresse(const TRanglisteIni &ini, const QString &wert)
{
    QHostAddress adresse;
    if (!adresse.setAddress(wert) || !adresse.scopeId().isEmpty())
        ini.WirfFehler(webAbschnitt.name,
                       QStringLiteral("%1 \"%2\" ist keine IP-Adresse wie 192.168.1.20 oder 127.0.0.1")
                           .arg(schluesselAdresse, wert));
    return adresse.toString();
}

// 0 stands alone below the range: 1 to 4 are read again against the range, which refuses them with
// the message every number key gives.
std::optional<int> Aktualisierung(const TRanglisteIni &ini)
{
    const QString was = QStringLiteral("Zahl von Sekunden von %1 bis %2 oder 0")
                            .arg(kuerzesteWebAktualisierung)
                            .arg(laengsteWebAktualisierung);
    const std::optional<int> sekunden = ini.LeseZahl(webAbschnitt.name, schluesselAktualisierung, 0,
                                                     laengsteWebAktualisierung, was);
    // 0 and a missing value skip the second reading; the caller turns only the missing one into
    // the default, so 0 survives as a setting.
    if (sekunden && *sekunden != 0)
        return ini.LeseZahl(webAbschnitt.name, schluesselAktualisierung, kuerzesteWebAktualisierung,
                            laengsteWebAktualisierung, was);
    return sekunden;
}

} // namespace

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not. Its span refers to webSchluessel, which lives as long as the program.
constexpr TIniAbschnitt webAbschnitt{QLatin1StringView("Web"), webSchluessel};

std::optional<TWebEinstellungen> LeseWebEinstellungen(const TRanglisteIni &ini)
{
    if (!ini.HatAbschnitt(webAbschnitt.name))
        return std::nullopt;
    // Comes before any value is read, so that a misspelt "Prot" is reported instead of leaving the
    // port at 8080 unnoticed.
    ini.PruefeSchluessel(webAbschnitt);

    TWebEinstellungen web;
    // Every number of [Web] counts from 1.
    const auto zahl = [&](QLatin1StringView schluessel, int standard, int groesste, const QString &was) {
        // "Port = 0" throws with the text: Port "0" ist keine Portnummer von 1 bis 65535.
        return ini
            .LeseZahl(webAbschnitt.name, schluessel, 1, groesste,
                      QStringLiteral("%1 von 1 bis %2").arg(was).arg(groesste))
            .value_or(standard);
    };
    web.port = zahl(schluesselPort, web.port, 65535, QStringLiteral("Portnummer"));
    if (const auto text = ini.GegebenerWert(webAbschnitt.name, schluesselAdresse))
        web.adresse = Adresse(ini, *text);
    web.qr = ini.LeseJaNein(webAbschnitt.name, schluesselQr).value_or(web.qr);
    web.verbindungen = zahl(schluesselVerbindungen, web.verbindungen, 100000, QStringLiteral("Anzahl"));
    web.verbindungenJeAdresse = zahl(schluesselJeAdresse, web.verbindungenJeAdresse, 100000, QStringLiteral("Anzahl"));
    web.zeitlimit = zahl(schluesselZeitlimit, web.zeitlimit, 600, QStringLiteral("Anzahl Sekunden"));
    web.aktualisierung = Aktualisierung(ini).value_or(web.aktualisierung);
    return web;
}
