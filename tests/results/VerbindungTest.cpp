/*
 * Follows a TResultatVerbindung through its life: when it attaches to the database, what a failure
 * leaves behind, how it names its target and what new connection data do to it. The ranking query
 * opens the attachment on demand, so most steps run it and then look at istOffen or at the text of
 * the TDatenbankFehler.
 */
#include <gmock/gmock.h>

#include "results/DatenbankFehler.h"
#include "results/ResultatVerbindung.h"
#include "tests/support/EventFixture.h"
#include "tests/support/QStringDrucken.h"
#include "tools/EventDatenbank.h"

using testing::HasSubstr;

TEST(ResultatVerbindung, ConnectsOnlyWhenTheQueryFirstRuns)
{
    TArbeitsVerzeichnis verzeichnis;
    TResultatVerbindung verbindung;
    EXPECT_EQ(verbindung.datenbank(), "fs.fdb");
    EXPECT_FALSE(verbindung.istOffen());
    // The file is created only after the connection object, so a constructor that attached at once
    // could not have succeeded.
    LegeEventAn(verzeichnis, Rangfolge(1));
    EXPECT_EQ(verbindung.FuehreRanglisteAus().zeilenAnzahl(), 1);
    EXPECT_TRUE(verbindung.istOffen());
}

TEST(ResultatVerbindung, AMissingDatabaseIsReportedWithTheClientsMessageAndRetriedOnTheNextRun)
{
    TArbeitsVerzeichnis verzeichnis;
    TResultatVerbindung verbindung;
    try {
        verbindung.FuehreRanglisteAus();
        FAIL() << "a missing database must fail";
    } catch (const TDatenbankFehler &fehler) {
        EXPECT_THAT(fehler.what(), HasSubstr("fs.fdb"));
    }
    // A failed connect leaves the object closed but usable: the same one finds the file on its
    // next run.
    EXPECT_FALSE(verbindung.istOffen());

    LegeEventAn(verzeichnis, Rangfolge(4));
    EXPECT_EQ(verbindung.FuehreRanglisteAus().zeilenAnzahl(), 4);
}

TEST(ResultatVerbindung, AMissingTableIsTheDatabasesError)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, {});
    {
        // Opens the existing file, and is gone again before the query under test attaches.
        TEventDatenbank datenbank(verzeichnis.pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(QStringLiteral("DROP TABLE fsschuetzen"));
    }
    TResultatVerbindung verbindung;
    EXPECT_THROW(
        {
            try {
                verbindung.FuehreRanglisteAus();
            } catch (const TDatenbankFehler &fehler) {
                // Firebird folds unquoted names to upper case, hence the spelling. The rethrow
                // lets EXPECT_THROW see the exception after its text was checked.
                EXPECT_THAT(fehler.what(), HasSubstr("FSSCHUETZEN"));
                throw;
            }
        },
        TDatenbankFehler);
    EXPECT_TRUE(verbindung.istOffen()) << "a failed query does not drop a healthy attachment";
}

TEST(ResultatVerbindung, AClientLibraryThatCannotBeLoadedIsAConnectionError)
{
    TArbeitsVerzeichnis verzeichnis;
    TVerbindungsDaten daten;
    daten.clientBibliothek = QStringLiteral("libkeinfbclient.so");
    TResultatVerbindung verbindung(daten);
    try {
        verbindung.oeffnen();
        FAIL() << "loading a missing library must fail";
    } catch (const TDatenbankFehler &fehler) {
        EXPECT_THAT(fehler.what(), HasSubstr("Firebird-Clientbibliothek \"libkeinfbclient.so\""));
    }
}

TEST(ResultatVerbindung, NamesAServerDatabaseAsHostPortAndPath)
{
    TVerbindungsDaten daten;
    daten.server = QStringLiteral("buero-pc");
    TResultatVerbindung verbindung(daten);
    verbindung.setzeDatenbank(QStringLiteral("D:\\Schiessen\\fs.fdb"));
    // Only the server was set, so the port 3050 is the default of TVerbindungsDaten. Without a
    // server the name is the bare file.
    EXPECT_EQ(verbindung.verbindungsName(), "buero-pc/3050:D:\\Schiessen\\fs.fdb");
    EXPECT_EQ(TResultatVerbindung().verbindungsName(), "fs.fdb");
}

TEST(ResultatVerbindung, NewConnectionDataCloseTheAttachmentAndApplyFromTheNextConnect)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, Rangfolge(2));
    TResultatVerbindung verbindung;
    // Attaches first; otherwise the later check for a closed connection would prove nothing.
    ASSERT_EQ(verbindung.FuehreRanglisteAus().zeilenAnzahl(), 2);

    TVerbindungsDaten andere;
    andere.clientBibliothek = QStringLiteral("libkeinfbclient.so");
    verbindung.setzeVerbindungsDaten(andere);
    EXPECT_FALSE(verbindung.istOffen());
    try {
        // The failure to load shows that this run already uses the new data.
        verbindung.FuehreRanglisteAus();
        FAIL() << "the other client library is missing";
    } catch (const TDatenbankFehler &fehler) {
        EXPECT_THAT(fehler.what(), HasSubstr("libkeinfbclient.so"));
    }

    // Default data bring back the first library, and the failed load in between must not stand in
    // the way.
    verbindung.setzeVerbindungsDaten({});
    EXPECT_EQ(verbindung.FuehreRanglisteAus().zeilenAnzahl(), 2);
}
