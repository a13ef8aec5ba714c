#include "settings/BetriebsEinstellungen.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "settings/RanglisteIni.h"

namespace {

const QString abschnittBetrieb = QStringLiteral("Betrieb");
const QString schluesselWiederanlauf = QStringLiteral("Wiederanlauf");

int Wiederanlauf(const TRanglisteIni &ini, const QString &wert)
{
    static const QRegularExpression sekunden(QStringLiteral("^[0-9]{1,4}$"));
    const int s = sekunden.match(wert).hasMatch() ? wert.toInt() : 0;
    if (s < kuerzesterWiederanlauf || s > laengsterWiederanlauf)
        ini.WirfFehler(abschnittBetrieb,
                       QStringLiteral("%1 \"%2\" ist keine Zahl von Sekunden von %3 bis %4")
                           .arg(schluesselWiederanlauf, wert)
                           .arg(kuerzesterWiederanlauf)
                           .arg(laengsterWiederanlauf));
    return s;
}

} // namespace

TBetriebsEinstellungen LeseBetriebsEinstellungen(const TRanglisteIni &ini)
{
    ini.PruefeSchluessel(abschnittBetrieb, {schluesselWiederanlauf});

    TBetriebsEinstellungen betrieb;
    if (const auto wert = ini.Wert(abschnittBetrieb, schluesselWiederanlauf); wert && !wert->isEmpty())
        betrieb.wiederanlauf = Wiederanlauf(ini, *wert);
    return betrieb;
}
