/*
 * Checks that TResultatVerbindung survives the loss of its server: the failing call must end with
 * an error or at least within bounded time, and a later run on the same object must attach again
 * by itself. The fixture sets short limits and creates an event of 30 rows. A test gets its
 * connection from Verbindung(), disturbs the server and passes the failing call to Scheitert,
 * which returns the error with the time it took. Where an existing attachment is to be lost, a
 * successful run comes first, since that run is what attaches. The last test does the same without
 * a server.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "results/DatenbankFehler.h"
#include "results/ResultatVerbindung.h"
#include "tests/support/EventFixture.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/QStringDrucken.h"
#include "tools/EventDatenbank.h"

using testing::HasSubstr;
using Uhr = std::chrono::steady_clock;

namespace {

// Runs the ranking query that must fail; gives its error and how long the run took.
std::pair<TDatenbankFehler, Uhr::duration> Scheitert(const std::function<void()> &lauf)
{
    // Uhr is a steady clock, so a change of the system time cannot distort the durations that are
    // held against the limits.
    const auto beginn = Uhr::now();
    try {
        lauf();
    } catch (const TDatenbankFehler &fehler) {
        return {fehler, Uhr::now() - beginn};
    }
    // ADD_FAILURE only records the failure and does not leave the function, so the caller still
    // gets a pair to unpack, with an empty error text.
    ADD_FAILURE() << "the run succeeded";
    return {TDatenbankFehler(QString()), Uhr::now() - beginn};
}

} // namespace

// A server of the test's own that the test stops, freezes and restarts under a connection.
class ServerAusfall : public testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp and the test body is not run, so no test meets the empty
        // optional.
        if (!TEigenerServer::IstVerfuegbar())
            GTEST_SKIP() << "no Firebird test server template: scripts/test provides one";
        server.emplace();
        daten = server->VerbindungsDaten();
        // Has to be set before Verbindung() hands the data on. Both limits lie far below the 10
        // seconds the tests allow, so a pass shows that the limit ended the call; 1500 ms also
        // appears as "1.5 Sekunden" in the expected message.
        daten.antwortFrist = std::chrono::milliseconds(1500);
        daten.verbindungsFrist = std::chrono::seconds(1);
        LegeEventAn(verzeichnis, Rangfolge(30), daten);
    }

    // Gives a connection that is not attached yet: Oeffne or the first run does that. A test can
    // therefore freeze the server in between, or destroy the object at a moment of its choosing.
    std::unique_ptr<TResultatVerbindung> Verbindung() const
    {
        auto verbindung = std::make_unique<TResultatVerbindung>(daten);
        verbindung->SetzeDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        return verbindung;
    }

    // Declared before the server, thus destroyed after it: the directory with the database
    // outlives the process that has the file open.
    TArbeitsVerzeichnis verzeichnis;
    std::optional<TEigenerServer> server;
    TVerbindungsDaten daten;
};

TEST_F(ServerAusfall, AStoppedServerDropsTheAttachmentAndTheFirstRunAfterItsRestartAttachesAgain)
{
    const auto verbindung = Verbindung();
    ASSERT_EQ(verbindung->FuehreRanglisteAus().ZeilenAnzahl(), 30);

    server->Stoppe();
    // The first run after the stop still uses the old attachment and finds it dead. The second has
    // none left and tries to attach, hence the different error, a refused network request.
    const auto [verloren, dauer] = Scheitert([&] { verbindung->FuehreRanglisteAus(); });
    EXPECT_TRUE(verloren.IstVerbindungVerloren()) << verloren.what();
    EXPECT_FALSE(verbindung->IstOffen()) << "the dead attachment is dropped";
    const auto [abgewiesen, dauer2] = Scheitert([&] { verbindung->FuehreRanglisteAus(); });
    EXPECT_THAT(abgewiesen.what(), HasSubstr("Unable to complete network request to host \"127.0.0.1\""));

    server->Starte();
    EXPECT_EQ(verbindung->FuehreRanglisteAus().ZeilenAnzahl(), 30);
    EXPECT_TRUE(verbindung->IstOffen());
}

// A frozen server still accepts on its port, but no call ever gets an answer: the client would wait in
// recv for good. The watchdog's abort shuts the client's socket, and the run ends with an error.
TEST_F(ServerAusfall, ARunOnAFrozenServerIsCutOffAfterTheAnswerLimitAndTheNextRunAttachesAgain)
{
    const auto verbindung = Verbindung();
    ASSERT_EQ(verbindung->FuehreRanglisteAus().ZeilenAnzahl(), 30);

    server->Friere();
    const auto [fehler, dauer] = Scheitert([&] { verbindung->FuehreRanglisteAus(); });
    EXPECT_THAT(fehler.what(),
                testing::EndsWith("\nDie Datenbank hat nicht innert 1.5 Sekunden geantwortet, die Verbindung wurde "
                                  "getrennt"));
    EXPECT_TRUE(fehler.IstVerbindungVerloren());
    EXPECT_FALSE(verbindung->IstOffen());
    // The lower bound shows that the run was given its full 1.5 seconds and did not fail early for
    // another reason.
    EXPECT_GE(dauer, daten.antwortFrist);
    EXPECT_LT(dauer, std::chrono::seconds(10)) << "cut off near the limit, not by some other timeout";

    server->Taue();
    EXPECT_EQ(verbindung->FuehreRanglisteAus().ZeilenAnzahl(), 30);
}

TEST_F(ServerAusfall, AttachingToAFrozenServerGivesUpAfterTheConnectTimeout)
{
    const auto verbindung = Verbindung();
    // Frozen before anything is attached, so that Oeffne meets the connect limit of 1 second and
    // not the answer limit.
    server->Friere();
    const auto [fehler, dauer] = Scheitert([&] { verbindung->Oeffne(); });
    EXPECT_FALSE(verbindung->IstOffen());
    EXPECT_GE(dauer, daten.verbindungsFrist);
    EXPECT_LT(dauer, std::chrono::seconds(10)) << fehler.what();
    EXPECT_THAT(fehler.what(),
                testing::StartsWith(QStringLiteral("Die Datenbank \"%1\" auf dem Server \"127.0.0.1\", "
                                                   "Port %2 (Server in Rangliste.ini) kann nicht geöffnet "
                                                   "werden:\n")
                                        .arg(verzeichnis.Pfad(QStringLiteral("fs.fdb")))
                                        .arg(daten.port)
                                        .toStdString()))
        << "which server did not answer, before the client's text";

    server->Taue();
    EXPECT_EQ(verbindung->FuehreRanglisteAus().ZeilenAnzahl(), 30);
}

TEST_F(ServerAusfall, ClosingOnAFrozenServerIsBoundedToo)
{
    auto verbindung = Verbindung();
    ASSERT_EQ(verbindung->FuehreRanglisteAus().ZeilenAnzahl(), 30);
    server->Friere();
    const auto beginn = Uhr::now();
    // The destructor has an attachment to give up, but the server cannot answer the detach.
    verbindung.reset();
    EXPECT_LT(Uhr::now() - beginn, std::chrono::seconds(10)) << "the program can end while its server is frozen";
}

// The embedded engine shuts an aborted attachment down: a run that takes too long ends there as well.
TEST(AntwortFrist, ALocalRunThatTakesTooLongIsCutOffAndTheNextRunAttachesAgain)
{
    TArbeitsVerzeichnis verzeichnis;
    {
        // The view takes the table's name and has the columns the ranking query reads, so the
        // query runs unchanged over a fivefold cross join. The block closes this attachment before
        // the run under test starts.
        auto datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        // Billions of rows to sort: a run that cannot finish within the limit.
        datenbank.FuehreAus(QStringLiteral(
            "CREATE VIEW fsschuetzen (Resultat, Name, Vorname, Jahrgang, AltersKat, VereinOrt, VereinName, Altersrang) "
            "AS "
            "SELECT 1, a.rdb$relation_name, b.rdb$relation_name, 1980, 'E', c.rdb$relation_name, d.rdb$relation_name, "
            "e.rdb$relation_id FROM rdb$relations a, rdb$relations b, rdb$relations c, rdb$relations d, rdb$relations "
            "e"));
    }
    // No server is named, which makes the run a local one. Only the answer limit is changed; 500
    // ms reads as "0.5 Sekunden" in the message.
    TVerbindungsDaten daten;
    daten.antwortFrist = std::chrono::milliseconds(500);
    TResultatVerbindung verbindung(daten);
    verbindung.SetzeDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
    const auto [fehler, dauer] = Scheitert([&] { verbindung.FuehreRanglisteAus(); });
    EXPECT_THAT(fehler.what(), HasSubstr("nicht innert 0.5 Sekunden"));
    EXPECT_FALSE(verbindung.IstOffen());

    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        // Tables and views share one set of names in Firebird, so the view must go before the
        // table can be created. The 3 rows read afterwards can then only come from the new table.
        datenbank.FuehreAus(QStringLiteral("DROP VIEW fsschuetzen"));
        LegeSchuetzenTabelleAn(datenbank);
        FuegeSchuetzenEin(datenbank, Rangfolge(3));
    }
    EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 3);
}
