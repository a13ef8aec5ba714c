#include <chrono>
#include <functional>
#include <optional>
#include <set>

#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>

#include <gmock/gmock.h>

#include "display/FehlerMelder.h"
#include "results/RanglistenAbfrage.h"
#include "tests/support/Ereignisschleife.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tools/EventDatenbank.h"
#include "tools/Schuetzentabelle.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// Limits short enough for a test, set where an operator sets them.
const QByteArray kurzeFristen = "Verbindungsfrist = 2\nAntwortfrist = 2\n";
const QByteArray unbeaufsichtigt = "[Betrieb]\nWiederanlauf = 10\n";
// However busy the machine: the window's thread does a page's work in milliseconds, and each wait for
// the database would hold it for the whole limit of two seconds, or for the kernel's two minutes.
constexpr auto erlaubteLuecke = 1s;

} // namespace

// The real window on a Firebird server, as a clubhouse display beside the office PC runs it: the
// database folder from FCONFIG.DAT, the server and its password from Rangliste.ini.
class ServerAnzeige : public TFensterTest
{
private:
    QElapsedTimer anfrage_;

protected:
    void SetUp() override
    {
        if (!TEigenerServer::IstVerfuegbar())
            GTEST_SKIP() << "no Firebird test server: scripts/test provides one";
    }

    void OeffneAuf(const TVerbindungsDaten &daten, const std::vector<TSchuetze> &schuetzen,
                   const QByteArray &weitere = {})
    {
        LegeEventAn(verzeichnis, schuetzen, daten);
        SchreibeBereitstellung(verzeichnis, daten, weitere);
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                             FconfigDatei({{1, "1"}, {6, "0"}, {14, verzeichnis.Pfad().toLocal8Bit()}, {19, "0"}}));
        Oeffne();
        ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(fenster->Verbindung().VerbindungsName(),
                  QStringLiteral("127.0.0.1/%1:%2").arg(daten.port).arg(verzeichnis.Pfad(QStringLiteral("fs.fdb"))));
    }

    // Turns a page every 200 ms, by calling the page timer's handler, with the event loop running in
    // between as on a screen, until bis() holds or the time is up; whether it holds. Notes the first
    // rank of every page shown, and the longest time the window waited for an answer of the database.
    bool BlaettereBis(const std::function<bool()> &bis, std::chrono::milliseconds frist)
    {
        QElapsedTimer uhr;
        uhr.start();
        const auto beobachte = [this] {
            const bool wartet = fenster->Verbindung().OffeneAnfragen() > 0;
            if (wartet && !anfrage_.isValid())
                anfrage_.start();
            if (!wartet && anfrage_.isValid()) {
                laengsteAntwort = std::max(laengsteAntwort, std::chrono::milliseconds(anfrage_.elapsed()));
                anfrage_.invalidate();
            }
            ersteRaenge.insert(RangSpalte().front());
        };
        while (!bis() && uhr.elapsed() < frist.count()) {
            fenster->TimerScrollTimer();
            beobachte();
            QElapsedTimer runde;
            runde.start();
            LaufeBis(
                [&] {
                    beobachte();
                    return runde.elapsed() >= 200;
                },
                1s);
        }
        return bis();
    }

    bool MeldetEtwas(const char *text) const
    {
        return Meldungen().join(QLatin1Char('\n')).contains(QString::fromUtf8(text));
    }

    std::chrono::milliseconds laengsteAntwort{0};
    std::set<QString> ersteRaenge;

    QString ErsterName() const { return Gitter()->model()->index(0, kolonne_name).data().toString(); }
};

TEST_F(ServerAnzeige, AfterAServerRestartTheFirstTickShowsTheRankingAgainAndEachFailureIsReportedOnce)
{
    TEigenerServer server;
    OeffneAuf(server.VerbindungsDaten(), Rangfolge(3));
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "3");

    server.Stoppe();
    TSchleifenSonde sonde;
    BlaettereBis([] { return false; }, 1s);
    EXPECT_LT(sonde.LaengsteLuecke(), erlaubteLuecke);
    QStringList meldungen = Meldungen();
    ASSERT_EQ(meldungen.size(), 2) << "the lost attachment, then the refused attempts to attach again, once each:\n"
                                   << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(meldungen.removeDuplicates(), 0);
    EXPECT_THAT(meldungen.back().toStdString(), HasSubstr("Unable to complete network request to host \"127.0.0.1\""));
    EXPECT_FALSE(fenster->Verbindung().IstOffen());
    EXPECT_TRUE(Timer()->isActive());

    server.Starte();
    sonde.SetzeZurueck();
    ASSERT_TRUE(BlaettereBis([&] { return Gitter()->model()->rowCount() == 3; }, 10s));
    EXPECT_LT(sonde.LaengsteLuecke(), erlaubteLuecke);
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "3");
    EXPECT_EQ(RangSpalte(), RangTexte(1, 3));
    EXPECT_EQ(ErsterName(), "Name1");
    EXPECT_TRUE(fenster->Verbindung().IstOffen());
    EXPECT_EQ(Meldungen().size(), 2) << "nothing new to report";
}

// A server frozen with SIGSTOP accepts connections and answers nothing. The window goes on turning
// pages, and reports the failure at the limit; without [Betrieb] the grid is empty then, as after any
// failed reload, and with it the last ranking stays and pages on. Once thawed, the ranking comes back.
class ServerAnzeigeGefroren : public ServerAnzeige, public testing::WithParamInterface<bool>
{
};

TEST_P(ServerAnzeigeGefroren, AFrozenServerNeverHoldsTheWindowAndTheRankingComesBackWhenItThaws)
{
    const bool wiederanlauf = GetParam();
    TEigenerServer server;
    OeffneAuf(server.VerbindungsDaten(), Rangfolge(50), kurzeFristen + (wiederanlauf ? unbeaufsichtigt : ""));
    ASSERT_EQ(Feld("AnzahlRecords")->text(), "50");

    server.Friere();
    const TSchleifenSonde sonde;
    ASSERT_TRUE(
        BlaettereBis([&] { return MeldetEtwas("Die Datenbank hat nicht innert 2 Sekunden geantwortet"); }, 30s));
    EXPECT_NE(fenster->Melder().OffeneMeldung(), nullptr) << "the operator sees it at once";
    // The attempts to attach again meet the frozen server too, each reported at its limit.
    BlaettereBis([] { return false; }, 5s);
    EXPECT_TRUE(MeldetEtwas("Keine Antwort innert 2 Sekunden; der Firebird-Client wartet weiter"))
        << Meldungen().join(QLatin1Char('|')).toStdString();
    EXPECT_LT(sonde.LaengsteLuecke(), erlaubteLuecke);
    EXPECT_GE(laengsteAntwort, 1900ms) << "the read was held until the limit";
    EXPECT_LT(laengsteAntwort, 5s) << "and answered at it";
    if (wiederanlauf) {
        EXPECT_EQ(Gitter()->model()->rowCount(), 50) << "the last ranking stays";
        EXPECT_EQ(Feld("AnzahlRecords")->text(), "50");
        EXPECT_THAT(ersteRaenge,
                    testing::IsSupersetOf({QStringLiteral("1"), QStringLiteral("23"), QStringLiteral("29")}))
            << "and pages on";
    } else {
        EXPECT_EQ(Gitter()->model()->rowCount(), 0) << "the failed run leaves no result";
        EXPECT_EQ(RangSpalte(), RangTexte(1, 0));
    }

    server.Taue();
    ASSERT_TRUE(BlaettereBis(
        [&] {
            if (!wiederanlauf)
                while (fenster->Melder().OffeneMeldung())
                    SchliesseMeldung(); // as the operator does
            return Gitter()->model()->rowCount() == 50 && Meldungen().isEmpty()
                && fenster->Verbindung().OffeneAnfragen() == 0;
        },
        30s));
    EXPECT_EQ(ErsterName(), "Name1");
    EXPECT_LT(sonde.LaengsteLuecke(), erlaubteLuecke);
}

INSTANTIATE_TEST_SUITE_P(Betrieb, ServerAnzeigeGefroren, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Unattended" : "AsDesigned"; });

// The office PC's server goes, and a firewall drops whatever is sent to its port: each attempt to
// attach again waits in the kernel's retries for two minutes. The unattended display pages on through
// the last ranking, reports at the limit, and shows the new ranking by itself once the server is back.
TEST_F(ServerAnzeige, WhileTheNetworkDropsTheServersPacketsTheWindowPagesOnThroughTheLastRankingUntilItIsBack)
{
    TEigenerServer server;
    const TVerbindungsDaten daten = server.VerbindungsDaten();
    OeffneAuf(daten, Rangfolge(50), kurzeFristen + unbeaufsichtigt);

    server.Stoppe();
    std::optional<TVerstopfterPort> verstopft(std::in_place, daten.port);
    TSchleifenSonde sonde;
    ASSERT_TRUE(BlaettereBis([&] { return MeldetEtwas("Keine Antwort innert 2 Sekunden"); }, 30s))
        << Meldungen().join(QLatin1Char('|')).toStdString();
    BlaettereBis([] { return false; }, 3s);
    EXPECT_LT(sonde.LaengsteLuecke(), erlaubteLuecke);
    EXPECT_GE(laengsteAntwort, 1900ms) << "an attempt was held by the client until the limit";
    EXPECT_LT(laengsteAntwort, 5s) << "and answered at it, not when the client gave up";
    EXPECT_EQ(Gitter()->model()->rowCount(), 50) << "the last ranking stays";
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "50");
    EXPECT_THAT(ersteRaenge, testing::IsSupersetOf({QStringLiteral("1"), QStringLiteral("23"), QStringLiteral("29")}))
        << "and pages on";
    // A retry of start-up while the client holds the attempt makes no second one: its stage 4 fails
    // at once with the same message, in the same box, and the next retry is planned.
    const QStringList vorher = Meldungen();
    fenster->TimerWiederanlaufTimer();
    ASSERT_TRUE(LaufeBis([&] { return fenster->Verbindung().OffeneAnfragen() == 0; }, 1s));
    EXPECT_EQ(Meldungen(), vorher);
    EXPECT_TRUE(Steuerelement<QTimer>("TimerWiederanlauf")->isActive());
    EXPECT_EQ(Gitter()->model()->rowCount(), 50);
    EXPECT_LT(sonde.LaengsteLuecke(), erlaubteLuecke);

    verstopft.reset();
    server.Starte();
    {
        TEventDatenbank schreiber(verzeichnis.Pfad(QStringLiteral("fs.fdb")), daten);
        std::vector<TSchuetze> neue = Rangfolge(3);
        for (TSchuetze &s : neue)
            s.name = QStringLiteral("Neu") + s.name;
        FuegeSchuetzenEin(schreiber, neue, 1000);
    }
    sonde.SetzeZurueck(); // the test itself held the loop while the server started
    ASSERT_TRUE(BlaettereBis([&] { return Feld("AnzahlRecords")->text() == "53"; }, 60s));
    EXPECT_TRUE(Meldungen().isEmpty()) << "the box closed itself after the good reload";
    EXPECT_LT(sonde.LaengsteLuecke(), erlaubteLuecke);
}

// A server looks a name without a folder up where it stands: in its databases.conf, then in its own
// working folder (/tmp for Firebird on Linux, the service's folder on Windows). Here databases.conf
// names another event's database for fs.fdb. However FCONFIG.DAT fails to name the folder, the display
// hands the server no such name: it says what line 14 must hold, and shows nothing.
TEST_F(ServerAnzeige, ANameWithoutAFolderIsNeverHandedToTheServerWhichWouldShowAnotherDatabase)
{
    TEigenerServer server;
    const TVerbindungsDaten daten = server.VerbindungsDaten();
    const QString fremd = server.Ordner() + QStringLiteral("/anderer-anlass.fdb");
    {
        TEventDatenbank andere = TEventDatenbank::Anlegen(fremd, daten);
        LegeSchuetzenTabelleAn(andere);
        FuegeSchuetzenEin(andere, Rangfolge(5));
    }
    QFile alias(server.Ordner() + QStringLiteral("/databases.conf"));
    ASSERT_TRUE(alias.open(QIODevice::WriteOnly));
    alias.write(QStringLiteral("fs.fdb = %1\n").arg(fremd).toUtf8());
    alias.close();
    TEventDatenbank beobachter(QStringLiteral("fs.fdb"), daten);
    ASSERT_EQ(beobachter.LiesGanzzahl(QStringLiteral("SELECT COUNT(*) FROM fsschuetzen")), 5)
        << "the server shows the other event for the bare name";
    const QString anderer = QStringLiteral(
        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");

    struct TFall
    {
        const char *name;
        std::optional<QByteArray> fconfig;
        const char *warum;
        QStringList vorher; // what start-up reported before
    };
    const TFall faelle[] = {
        {"no FCONFIG.DAT", std::nullopt, "kein lesbares FCONFIG.DAT", {}},
        {"an empty FCONFIG.DAT", QByteArray(), "FCONFIG.DAT endet vor Zeile 14", {}},
        {"FCONFIG.DAT of 13 lines", FconfigDatei({}, 13), "FCONFIG.DAT endet vor Zeile 14", {}},
        {"line 14 empty", FconfigDatei({{14, ""}}), "Zeile 14 von FCONFIG.DAT ist leer", {}},
        {"line 6 no integer",
         FconfigDatei({{6, "zw\xf6lf"}}),
         "der Start endete, bevor er Zeile 14 von FCONFIG.DAT las",
         {QStringLiteral("''zwölf'' ist kein gültiger Integer-Wert.")}},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(verzeichnis.Pfad(QStringLiteral("FCONFIG.DAT")));
        if (fall.fconfig)
            verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), *fall.fconfig);
        SchreibeBereitstellung(verzeichnis, daten);
        Oeffne();
        Tick();
        EXPECT_EQ(
            Meldungen(),
            fall.vorher
                + QStringList{
                    QStringLiteral("Die Datenbank \"fs.fdb\" (%1) auf dem Server \"127.0.0.1\", Port %2 (Server in "
                                   "Rangliste.ini) kann nicht geöffnet werden:\nZeile 14 von FCONFIG.DAT muss "
                                   "den Ordner der Datenbank nennen, wie der Server ihn sieht, etwa D:\\Schiessen. "
                                   "Einen Namen ohne Ordner sucht der Server in seinem eigenen Ordner, wo eine "
                                   "andere Datenbank liegen kann; die Anzeige öffnet darum keine.")
                        .arg(QString::fromUtf8(fall.warum))
                        .arg(daten.port)});
        EXPECT_EQ(Gitter()->model()->rowCount(), 0);
        EXPECT_EQ(Feld("AnzahlRecords")->text(), "");
        EXPECT_EQ(beobachter.LiesGanzzahl(anderer), 0) << "nothing but the observer attached the other event";
        fenster.reset();
    }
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
