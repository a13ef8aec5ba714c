#include "settings/AnzeigeEinstellungen.h"

#include <stdexcept>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "settings/RanglisteIni.h"

namespace {

const QString abschnitt = QStringLiteral("Anzeige");
const QString schluesselSkalierung = QStringLiteral("Skalierung");
const QString schluesselVollbild = QStringLiteral("Vollbild");
const QString schluesselBildschirm = QStringLiteral("Bildschirm");

[[noreturn]] void Fehler(const TRanglisteIni &ini, const QString &schluessel, const QString &wert, const QString &erwartet)
{
    throw std::runtime_error(QStringLiteral("%1, [%2] %3 = \"%4\": erwartet wird %5")
                                 .arg(ini.datei(), abschnitt, schluessel, wert, erwartet)
                                 .toStdString());
}

std::optional<double> Skalierung(const TRanglisteIni &ini, const QString &wert)
{
    if (wert.compare(QStringLiteral("Bildschirm"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // A German screen setting is as likely written 1,5 as 1.5.
    static const QRegularExpression zahl(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    const double faktor = zahl.match(wert).hasMatch() ? QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() : 0;
    if (faktor < kleinsteSkalierung || faktor > groessteSkalierung)
        Fehler(ini, schluesselSkalierung, wert,
               QStringLiteral("ein Faktor von %1 bis %2 wie 1.5, oder Bildschirm für so gross, wie der Bildschirm erlaubt")
                   .arg(kleinsteSkalierung)
                   .arg(groessteSkalierung));
    return faktor;
}

bool Vollbild(const TRanglisteIni &ini, const QString &wert)
{
    if (wert.compare(QStringLiteral("ja"), Qt::CaseInsensitive) == 0)
        return true;
    if (wert.compare(QStringLiteral("nein"), Qt::CaseInsensitive) == 0)
        return false;
    Fehler(ini, schluesselVollbild, wert, QStringLiteral("ja oder nein"));
}

int Bildschirm(const TRanglisteIni &ini, const QString &wert)
{
    static const QRegularExpression nummer(QStringLiteral("^[0-9]{1,3}$"));
    const int n = nummer.match(wert).hasMatch() ? wert.toInt() : 0;
    if (n < 1)
        Fehler(ini, schluesselBildschirm, wert, QStringLiteral("die Nummer eines Bildschirms, 1 für den Hauptbildschirm"));
    return n;
}

} // namespace

TAnzeigeEinstellungen LeseAnzeigeEinstellungen(const TRanglisteIni &ini)
{
    const QStringList bekannt{schluesselSkalierung, schluesselVollbild, schluesselBildschirm};
    for (const QString &schluessel : ini.schluessel(abschnitt))
        if (!bekannt.contains(schluessel, Qt::CaseInsensitive))
            throw std::runtime_error(QStringLiteral("%1, [%2]: der Schlüssel %3 ist unbekannt, bekannt sind %4")
                                         .arg(ini.datei(), abschnitt, schluessel, bekannt.join(QStringLiteral(", ")))
                                         .toStdString());

    TAnzeigeEinstellungen anzeige;
    if (const auto wert = ini.wert(abschnitt, schluesselSkalierung))
        anzeige.skalierung = Skalierung(ini, *wert);
    if (const auto wert = ini.wert(abschnitt, schluesselVollbild))
        anzeige.vollbild = Vollbild(ini, *wert);
    if (const auto wert = ini.wert(abschnitt, schluesselBildschirm))
        anzeige.bildschirm = Bildschirm(ini, *wert);
    return anzeige;
}
