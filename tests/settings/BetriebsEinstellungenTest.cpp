/*
 * Checks the reading of the restart delay in the [Betrieb] section. The key gives whole seconds
 * from 10 to 3600; without it the result is an empty optional, which leaves the restart off.
 * Anything else must be refused with a message that names the key.
 */
#include "settings/BetriebsEinstellungen.h"

#include <gtest/gtest.h>

#include "settings/RanglisteIni.h"
#include "tests/support/IniFaelle.h"

TEST(BetriebsEinstellungen, ReadsTheRestartDelayAndLeavesItOffWithoutTheKey)
{
    // Pairs of ini text and expected delay. Both limits are accepted, and 0030 is read as decimal
    // 30, not as octal 24. Keys of another section have no effect, and an empty value is the same
    // as no key.
    const std::pair<const char *, std::optional<int>> faelle[] = {
        {"", std::nullopt},
        {"[Anzeige]\nVollbild=ja\n", std::nullopt},
        {"[Betrieb]\n", std::nullopt},
        {"[Betrieb]\nWiederanlauf =\n", std::nullopt},
        {"[Betrieb]\nWiederanlauf = 60\n", 60},
        {"[betrieb]\nwiederanlauf=10\n", 10},
        {"[Betrieb]\nWiederanlauf=3600\n", 3600},
        {"[Betrieb]\nWiederanlauf=0030\n", 30},
    };
    for (const auto &[inhalt, wiederanlauf] : faelle)
        EXPECT_EQ(LeseBetriebsEinstellungen(RanglisteIniAus(inhalt)).wiederanlauf, wiederanlauf) << inhalt;
    // An ini file that does not exist leaves the restart off as well.
    EXPECT_EQ(LeseBetriebsEinstellungen(TRanglisteIni(QStringLiteral("gibt-es-nicht.ini"))).wiederanlauf, std::nullopt);
}

TEST(BetriebsEinstellungen, ABadValueOrAnUnknownKeyIsAnErrorNamingTheKey)
{
    // 9 and 3601 are the nearest values outside the range, and 99999999999 does not even fit into
    // 32 bits. A unit, a fraction or a word is refused instead of being read up to the first odd
    // character.
    ErwarteAbgelehnt([](const TRanglisteIni &ini) { LeseBetriebsEinstellungen(ini); },
                     {
                         {"[Betrieb]\nWiederanlauf=9\n",
                          "Rangliste.ini, [Betrieb]: Wiederanlauf \"9\" ist keine Zahl von Sekunden von 10 bis 3600"},
                         {"[Betrieb]\nWiederanlauf=3601\n", "Wiederanlauf \"3601\" ist keine Zahl"},
                         {"[Betrieb]\nWiederanlauf=-30\n", "Wiederanlauf \"-30\" ist keine Zahl"},
                         {"[Betrieb]\nWiederanlauf=30s\n", "Wiederanlauf \"30s\" ist keine Zahl"},
                         {"[Betrieb]\nWiederanlauf=1.5\n", "Wiederanlauf \"1.5\" ist keine Zahl"},
                         {"[Betrieb]\nWiederanlauf=ja\n", "Wiederanlauf \"ja\" ist keine Zahl"},
                         {"[Betrieb]\nWiederanlauf=99999999999\n", "Wiederanlauf \"99999999999\" ist keine Zahl"},
                         {"[Betrieb]\nWiederanlauf=60\nNeustart=ja\n",
                          "Rangliste.ini, [Betrieb]: unbekannter Schlüssel Neustart (bekannt sind Wiederanlauf)"},
                     });
}
