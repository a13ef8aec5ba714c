/*
 * Reads the display section into TAnzeigeEinstellungen, starting from the struct's defaults and
 * replacing those for which the file gives a value. The key names are checked before a value is
 * read.
 */
#include "settings/AnzeigeEinstellungen.h"

#include <array>

#include <QRegularExpression>
#include <QString>

namespace {

constexpr QLatin1StringView schluesselSkalierung("Skalierung");
constexpr QLatin1StringView schluesselVollbild("Vollbild");
constexpr QLatin1StringView schluesselBildschirm("Bildschirm");
// Holds the keys the section check accepts; a new key must be entered here too, or it counts as
// unknown.
constexpr std::array anzeigeSchluessel{schluesselSkalierung, schluesselVollbild, schluesselBildschirm};

std::optional<double> LeseSkalierung(const TRanglisteIni &ini, const QString &wert)
{
    if (wert.compare(QStringLiteral("Bildschirm"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // A German screen setting is as likely written 1,5 as 1.5.
    static const QRegularExpression zahl(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    // Text that is no plain number becomes 0, which lies below the smallest factor and so takes
    // the same error path as one out of range. "1,5" becomes 1.5 and passes; "0.4" is refused.
    const double faktor = zahl.match(wert).hasMatch()
        ? QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()
        : 0;
    if (faktor < kleinsteSkalierung || faktor > groessteSkalierung)
        ini.WirfFehler(anzeigeAbschnitt.name,
                       QStringLiteral("%1 \"%2\" ist weder ein Faktor von %3 bis %4 wie 1.5 noch Bildschirm")
                           .arg(schluesselSkalierung, wert)
                           .arg(kleinsteSkalierung)
                           .arg(groessteSkalierung));
    return faktor;
}

} // namespace

constexpr TIniAbschnitt anzeigeAbschnitt{QLatin1StringView("Anzeige"), anzeigeSchluessel};

TAnzeigeEinstellungen LeseAnzeigeEinstellungen(const TRanglisteIni &ini)
{
    ini.PruefeSchluessel(anzeigeAbschnitt);

    TAnzeigeEinstellungen anzeige;
    // Without a value the factor stays 1.0. An empty result of LeseSkalierung is something else:
    // it overwrites that default and means fitting to the screen.
    if (const auto wert = ini.GegebenerWert(anzeigeAbschnitt.name, schluesselSkalierung))
        anzeige.skalierung = LeseSkalierung(ini, *wert);
    anzeige.vollbild = ini.LeseJaNein(anzeigeAbschnitt.name, schluesselVollbild).value_or(anzeige.vollbild);
    // Three digits are more screens than any PC drives.
    anzeige.bildschirm = ini.LeseZahl(anzeigeAbschnitt.name, schluesselBildschirm, 1, 999,
                                      QStringLiteral("Bildschirmnummer ab 1 (1 ist der Hauptbildschirm)"));
    return anzeige;
}
