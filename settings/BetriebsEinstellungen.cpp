#include "settings/BetriebsEinstellungen.h"

#include <stdexcept>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "settings/FehlerText.h"
#include "settings/RanglisteIni.h"

namespace {

const QString abschnitt = QStringLiteral("Betrieb");
const QString schluesselWiederanlauf = QStringLiteral("Wiederanlauf");

[[noreturn]] void Fehler(const TRanglisteIni &ini, const QString &was)
{
    throw std::runtime_error(FehlerText(QStringLiteral("%1, [%2]: %3").arg(ini.datei(), abschnitt, was)));
}

int Wiederanlauf(const TRanglisteIni &ini, const QString &wert)
{
    static const QRegularExpression sekunden(QStringLiteral("^[0-9]{1,4}$"));
    const int s = sekunden.match(wert).hasMatch() ? wert.toInt() : 0;
    if (s < kuerzesterWiederanlauf || s > laengsterWiederanlauf)
        Fehler(ini, QStringLiteral("%1 \"%2\" ist keine Zahl von Sekunden von %3 bis %4")
                        .arg(schluesselWiederanlauf, wert)
                        .arg(kuerzesterWiederanlauf)
                        .arg(laengsterWiederanlauf));
    return s;
}

} // namespace

TBetriebsEinstellungen LeseBetriebsEinstellungen(const TRanglisteIni &ini)
{
    const QStringList bekannt{schluesselWiederanlauf};
    for (const QString &schluessel : ini.schluessel(abschnitt))
        if (!bekannt.contains(schluessel, Qt::CaseInsensitive))
            Fehler(ini, QStringLiteral("unbekannter Schlüssel %1 (bekannt sind %2)")
                            .arg(schluessel, bekannt.join(QStringLiteral(", "))));

    TBetriebsEinstellungen betrieb;
    if (const auto wert = ini.wert(abschnitt, schluesselWiederanlauf); wert && !wert->isEmpty())
        betrieb.wiederanlauf = Wiederanlauf(ini, *wert);
    return betrieb;
}
