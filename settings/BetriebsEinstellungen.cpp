/*
 * Reads the operating section, whose one setting is an optional restart delay in seconds.
 */
#include "settings/BetriebsEinstellungen.h"

#include <array>

#include <QString>

namespace {

constexpr QLatin1StringView schluesselWiederanlauf("Wiederanlauf");
constexpr std::array betriebsSchluessel{schluesselWiederanlauf};

} // namespace

constexpr TIniAbschnitt betriebsAbschnitt{QLatin1StringView("Betrieb"), betriebsSchluessel};

TBetriebsEinstellungen LeseBetriebsEinstellungen(const TRanglisteIni &ini)
{
    ini.PruefeSchluessel(betriebsAbschnitt);

    TBetriebsEinstellungen betrieb;
    // The limits are passed twice, once for the check and once within the text that describes a
    // valid value, so both come from the same constants.
    betrieb.wiederanlauf = ini.LeseZahl(
        betriebsAbschnitt.name, schluesselWiederanlauf, kuerzesterWiederanlauf, laengsterWiederanlauf,
        QStringLiteral("Zahl von Sekunden von %1 bis %2").arg(kuerzesterWiederanlauf).arg(laengsterWiederanlauf));
    return betrieb;
}
