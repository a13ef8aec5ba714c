#include "settings/WebEinstellungen.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>

#include "settings/RanglisteIni.h"

namespace {

const QString webAbschnitt = QStringLiteral("Web");
const QString schluesselPort = QStringLiteral("Port");
const QString schluesselAdresse = QStringLiteral("Adresse");
const QString schluesselQr = QStringLiteral("QR");
const QString schluesselVerbindungen = QStringLiteral("Verbindungen");
const QString schluesselJeAdresse = QStringLiteral("VerbindungenJeAdresse");
const QString schluesselZeitlimit = QStringLiteral("Zeitlimit");

int Zahl(const TRanglisteIni &ini, const QString &schluessel, const QString &wert, int kleinste, int groesste,
         const QString &was)
{
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,6}$"));
    const int zahl = ziffern.match(wert).hasMatch() ? wert.toInt() : -1;
    if (zahl < kleinste || zahl > groesste)
        ini.WirfFehler(webAbschnitt,
                       QStringLiteral("%1 \"%2\" ist keine %3 von %4 bis %5")
                           .arg(schluessel, wert, was)
                           .arg(kleinste)
                           .arg(groesste));
    return zahl;
}

QString Adresse(const TRanglisteIni &ini, const QString &wert)
{
    QHostAddress adresse;
    if (!adresse.setAddress(wert) || !adresse.scopeId().isEmpty())
        ini.WirfFehler(webAbschnitt,
                       QStringLiteral("%1 \"%2\" ist keine IP-Adresse wie 192.168.1.20 oder 127.0.0.1")
                           .arg(schluesselAdresse, wert));
    return adresse.toString();
}

} // namespace

std::optional<TWebEinstellungen> LeseWebEinstellungen(const TRanglisteIni &ini)
{
    if (!ini.HatAbschnitt(webAbschnitt))
        return std::nullopt;
    const QStringList bekannt{schluesselPort,         schluesselAdresse,   schluesselQr,
                              schluesselVerbindungen, schluesselJeAdresse, schluesselZeitlimit};
    ini.PruefeSchluessel(webAbschnitt, bekannt);

    TWebEinstellungen web;
    const auto wert = [&](const QString &schluessel) -> std::optional<QString> {
        std::optional<QString> text = ini.Wert(webAbschnitt, schluessel);
        return text && !text->isEmpty() ? text : std::nullopt;
    };
    if (const auto text = wert(schluesselPort))
        web.port = Zahl(ini, schluesselPort, *text, 1, 65535, QStringLiteral("Portnummer"));
    if (const auto text = wert(schluesselAdresse))
        web.adresse = Adresse(ini, *text);
    if (const auto text = wert(schluesselQr))
        web.qr = ini.LeseJaNein(webAbschnitt, schluesselQr, *text);
    if (const auto text = wert(schluesselVerbindungen))
        web.verbindungen = Zahl(ini, schluesselVerbindungen, *text, 1, 100000, QStringLiteral("Anzahl"));
    if (const auto text = wert(schluesselJeAdresse))
        web.verbindungenJeAdresse = Zahl(ini, schluesselJeAdresse, *text, 1, 100000, QStringLiteral("Anzahl"));
    if (const auto text = wert(schluesselZeitlimit))
        web.zeitlimit = Zahl(ini, schluesselZeitlimit, *text, 1, 600, QStringLiteral("Anzahl Sekunden"));
    return web;
}
