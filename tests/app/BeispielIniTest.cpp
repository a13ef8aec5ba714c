#include <QFile>

#include <gtest/gtest.h>

#include "results/Bereitstellung.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/RanglisteIni.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"

// The example the package ships for the display PC is one the display accepts as it stands, with a
// server and the restart delay set, as recommended where the database is on a server.
TEST(BeispielIni, TheShippedExampleIsReadByEverySectionsReaderAndSetsARestartDelay)
{
    TArbeitsVerzeichnis verzeichnis;
    QFile beispiel(QStringLiteral(RANGLISTE_BEISPIEL_INI));
    ASSERT_TRUE(beispiel.open(QIODevice::ReadOnly));
    verzeichnis.Schreibe(TRanglisteIni::StandardDatei(), beispiel.readAll());

    const TRanglisteIni ini;
    EXPECT_EQ(ini.Wert(QStringLiteral("Datenbank"), QStringLiteral("Passwort")), std::nullopt)
        << "an example holds no password";
    EXPECT_EQ(LeseVerbindungsDaten(ini).server, "buero-pc");
    EXPECT_TRUE(LeseAnzeigeEinstellungen(ini).vollbild);
    EXPECT_EQ(LeseBetriebsEinstellungen(ini).wiederanlauf, 30);
}
