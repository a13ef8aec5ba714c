#include "settings/BetriebsEinstellungen.h"

#include <stdexcept>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "settings/FehlerText.h"
#include "settings/RanglisteIni.h"

namespace {

const QString abschnittBetrieb = QStringLiteral("Betrieb");
const QString schluesselWiederanlauf = QStringLiteral("Wiederanlauf");

[[noreturn]] void BetriebsFehler(const TRanglisteIni &ini, const QString &was)
{
    throw std::runtime_error(FehlerText(QStringLiteral("%1, [%2]: %3").arg(ini.datei(), abschnittBetrieb, was)));
}

int Wiederanlauf(const TRanglisteIni &ini, const QString &wert)
{
    static const QRegularExpression sekunden(QStringLiteral("^[0-9]{1,4}$"));
    const int s = sekunden.match(wert).hasMatch() ? wert.toInt() : 0;
    if (s < kuerzesterWiederanlauf || s > laengsterWiederanlauf)
        BetriebsFehler(ini, QStringLiteral("%1 \"%2\" ist keine Zahl von Sekunden von %3 bis %4")
                        .arg(schluesselWiederanlauf, wert)
                        .arg(kuerzesterWiederanlauf)
                        .arg(laengsterWiederanlauf));
    return s;
}

} // namespace

TBetriebsEinstellungen LeseBetriebsEinstellungen(const TRanglisteIni &ini)
{
    const QStringList bekannt{schluesselWiederanlauf};
    for (const QString &schluessel : ini.schluessel(abschnittBetrieb))
        if (!bekannt.contains(schluessel, Qt::CaseInsensitive))
            BetriebsFehler(ini, QStringLiteral("unbekannter Schlüssel %1 (bekannt sind %2)")
                            .arg(schluessel, bekannt.join(QStringLiteral(", "))));

    TBetriebsEinstellungen betrieb;
    if (const auto wert = ini.wert(abschnittBetrieb, schluesselWiederanlauf); wert && !wert->isEmpty())
        betrieb.wiederanlauf = Wiederanlauf(ini, *wert);
    return betrieb;
}
