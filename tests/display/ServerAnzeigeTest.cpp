#include <gmock/gmock.h>

#include <chrono>

#include <QMessageBox>

#include "display/FehlerMelder.h"
#include "results/RanglistenAbfrage.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tools/EventDatenbank.h"

using testing::HasSubstr;

// The real window on a Firebird server, as a clubhouse display beside the office PC runs it: the
// database folder from FCONFIG.DAT, the server and its password from Rangliste.ini.
class ServerAnzeige : public TFensterTest
{
protected:
    void SetUp() override
    {
        if (!TEigenerServer::IstVerfuegbar())
            GTEST_SKIP() << "no Firebird test server: scripts/test provides one";
    }

    void OeffneAuf(const TVerbindungsDaten &daten, const std::vector<TSchuetze> &schuetzen)
    {
        LegeEventAn(verzeichnis, schuetzen, daten);
        SchreibeBereitstellung(verzeichnis, daten);
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                             FconfigDatei({{1, "1"}, {6, "0"}, {14, verzeichnis.Pfad().toLocal8Bit()}, {19, "0"}}));
        Oeffne();
        ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(fenster->Verbindung().VerbindungsName(),
                  QStringLiteral("127.0.0.1/%1:%2").arg(daten.port).arg(verzeichnis.Pfad(QStringLiteral("fs.fdb"))));
    }

    QString ErsterName() const { return Gitter()->model()->index(0, kolonne_name).data().toString(); }
};

TEST_F(ServerAnzeige, AfterAServerRestartTheFirstTickShowsTheRankingAgainAndEachFailureIsReportedOnce)
{
    TEigenerServer server;
    OeffneAuf(server.VerbindungsDaten(), Rangfolge(3));
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "3");

    server.Stoppe();
    for (int tick = 0; tick < 4; ++tick)
        Tick();
    QStringList meldungen = Meldungen();
    ASSERT_EQ(meldungen.size(), 2) << "the lost attachment, then the refused attempts to attach again, once each:\n"
                                   << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(meldungen.removeDuplicates(), 0);
    EXPECT_THAT(meldungen.back().toStdString(), HasSubstr("Unable to complete network request to host \"127.0.0.1\""));
    EXPECT_FALSE(fenster->Verbindung().IstOffen());
    EXPECT_TRUE(Timer()->isActive());

    server.Starte();
    Tick();
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "3");
    EXPECT_EQ(RangSpalte(), RangTexte(1, 3));
    EXPECT_EQ(ErsterName(), "Name1");
    EXPECT_TRUE(fenster->Verbindung().IstOffen());
    EXPECT_EQ(Meldungen().size(), 2) << "nothing new to report";
}

TEST_F(ServerAnzeige, AFrozenServerHoldsATickOnlyUntilTheAnswerLimitAndTheRankingComesBackWhenItThaws)
{
    TEigenerServer server;
    TVerbindungsDaten daten = server.VerbindungsDaten();
    OeffneAuf(daten, Rangfolge(3));
    // The window's limit is the long one of a real display; this test does not wait for it.
    daten.antwortFrist = std::chrono::milliseconds(1500);
    fenster->Verbindung().SetzeVerbindungsDaten(daten);
    Tick();
    ASSERT_EQ(Feld("AnzahlRecords")->text(), "3");

    server.Friere();
    const auto beginn = std::chrono::steady_clock::now();
    Tick();
    const auto dauer = std::chrono::steady_clock::now() - beginn;
    EXPECT_LT(dauer, std::chrono::seconds(10));
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_THAT(Meldungen().front().toStdString(),
                HasSubstr("Die Datenbank hat nicht innert 1.5 Sekunden geantwortet"));
    EXPECT_NE(fenster->Melder().OffeneMeldung(), nullptr) << "the operator sees it at once";
    EXPECT_EQ(Gitter()->model()->rowCount(), 0) << "the failed run leaves no result";

    server.Taue();
    SchliesseMeldung();
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(1, 3));
    EXPECT_EQ(ErsterName(), "Name1");
    EXPECT_TRUE(Meldungen().isEmpty());
}

// The competition software writes while the display reloads on every tick (all ranks fit one page). The
// display reads in read-only read-committed transactions that end with each reload: the server's
// monitoring tables show its attachment, but never a transaction of it between reloads.
TEST_F(ServerAnzeige, TheDisplayNeverStandsInTheWritersWayAndEveryReloadShowsWhatWasWritten)
{
    const TVerbindungsDaten daten = *TestServer();
    OeffneAuf(daten, Rangfolge(3));
    TEventDatenbank schreiber(verzeichnis.Pfad(QStringLiteral("fs.fdb")), daten);
    const QString andereAnmeldungen = QStringLiteral(
        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
    const QString andereTransaktionen = QStringLiteral(
        "SELECT COUNT(*) FROM MON$TRANSACTIONS t JOIN MON$ATTACHMENTS a ON a.MON$ATTACHMENT_ID = t.MON$ATTACHMENT_ID "
        "WHERE a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND a.MON$SYSTEM_FLAG = 0");

    for (int runde = 1; runde <= 6; ++runde) {
        SCOPED_TRACE(runde);
        // An update of a row the display has just read, and a new row, each committed at once.
        schreiber.FuehreAus(QStringLiteral("UPDATE fsschuetzen SET Resultat = %1 WHERE Name = 'Name%2'")
                                .arg(200000 + runde)
                                .arg(runde % 3 + 1));
        TSchuetze neu = Rangfolge(1).front();
        neu.name = QStringLiteral("Neu%1").arg(runde);
        neu.resultat = 50000 + runde;
        FuegeSchuetzenEin(schreiber, {neu}, 100 + runde);

        Tick();
        EXPECT_EQ(Feld("AnzahlRecords")->text(), QString::number(3 + runde));
        EXPECT_EQ(ErsterName(), QStringLiteral("Name%1").arg(runde % 3 + 1));
        EXPECT_EQ(schreiber.LiesGanzzahl(andereAnmeldungen), 1) << "the display keeps its attachment";
        EXPECT_EQ(schreiber.LiesGanzzahl(andereTransaktionen), 0) << "and holds no transaction between reloads";
    }
    EXPECT_TRUE(Meldungen().isEmpty());
}
