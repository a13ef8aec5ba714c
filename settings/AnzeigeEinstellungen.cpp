#include "settings/AnzeigeEinstellungen.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "settings/RanglisteIni.h"

namespace {

const QString anzeigeAbschnitt = QStringLiteral("Anzeige");
const QString schluesselSkalierung = QStringLiteral("Skalierung");
const QString schluesselVollbild = QStringLiteral("Vollbild");
const QString schluesselBildschirm = QStringLiteral("Bildschirm");

std::optional<double> LeseSkalierung(const TRanglisteIni &ini, const QString &wert)
{
    if (wert.compare(QStringLiteral("Bildschirm"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // A German screen setting is as likely written 1,5 as 1.5.
    static const QRegularExpression zahl(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    const double faktor = zahl.match(wert).hasMatch()
        ? QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()
        : 0;
    if (faktor < kleinsteSkalierung || faktor > groessteSkalierung)
        ini.WirfFehler(anzeigeAbschnitt,
                       QStringLiteral("%1 \"%2\" ist weder ein Faktor von %3 bis %4 wie 1.5 noch Bildschirm")
                           .arg(schluesselSkalierung, wert)
                           .arg(kleinsteSkalierung)
                           .arg(groessteSkalierung));
    return faktor;
}

int LeseBildschirm(const TRanglisteIni &ini, const QString &wert)
{
    static const QRegularExpression nummer(QStringLiteral("^[0-9]{1,3}$"));
    const int n = nummer.match(wert).hasMatch() ? wert.toInt() : 0;
    if (n < 1)
        ini.WirfFehler(anzeigeAbschnitt,
                       QStringLiteral("%1 \"%2\" ist keine Bildschirmnummer ab 1 (1 ist der Hauptbildschirm)")
                           .arg(schluesselBildschirm, wert));
    return n;
}

// An empty value counts as not given.
std::optional<QString> AnzeigeWert(const TRanglisteIni &ini, const QString &schluessel)
{
    std::optional<QString> wert = ini.Wert(anzeigeAbschnitt, schluessel);
    if (wert && wert->isEmpty())
        return std::nullopt;
    return wert;
}

} // namespace

TAnzeigeEinstellungen LeseAnzeigeEinstellungen(const TRanglisteIni &ini)
{
    ini.PruefeSchluessel(anzeigeAbschnitt, {schluesselSkalierung, schluesselVollbild, schluesselBildschirm});

    TAnzeigeEinstellungen anzeige;
    if (const auto wert = AnzeigeWert(ini, schluesselSkalierung))
        anzeige.skalierung = LeseSkalierung(ini, *wert);
    if (const auto wert = AnzeigeWert(ini, schluesselVollbild))
        anzeige.vollbild = ini.LeseJaNein(anzeigeAbschnitt, schluesselVollbild, *wert);
    if (const auto wert = AnzeigeWert(ini, schluesselBildschirm))
        anzeige.bildschirm = LeseBildschirm(ini, *wert);
    return anzeige;
}
