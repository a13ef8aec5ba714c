/*
 * Checks how the window recovers from a failed start-up or reload when Rangliste.ini sets a
 * restart delay, and that it stays as it was without one. Two timers tell the state: the page
 * timer runs once start-up has passed, and the retry timer is active while another start-up is
 * pending. The tests do not wait for the delay; they call the retry's handler directly and then
 * wait for the database before they look at the window. Where a loop runs the steps with and
 * without the delay, both rounds share one folder, so each round first clears what the last one
 * left.
 */
#include <QDir>
#include <QFile>
#include <QTcpServer>

#include <gmock/gmock.h>

#include "display/FehlerMelder.h"
#include "display/MeldungsProtokoll.h"
#include "settings/RanglisteIni.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tools/EventDatenbank.h"
#include "tools/Schuetzentabelle.h"

using testing::HasSubstr;

namespace {

// The value is in seconds: the timer's interval is checked as 10000 milliseconds. It begins with
// its own section header, so it can also be appended to a file with other sections.
const QByteArray mitWiederanlauf = "[Betrieb]\nWiederanlauf = 10\n";

} // namespace

// The display that starts before its database is there: with a restart delay in Rangliste.ini it
// tries its start-up again until it passes; without one it stays as it stood.
class Wiederanlauf : public TFensterTest
{
protected:
    // A single-shot timer, so active means that exactly one retry is pending.
    QTimer *Wiederholung() const { return Steuerelement<QTimer>("TimerWiederanlauf"); }

    // FCONFIG.DAT naming the folder "Schiessen" of the working directory as the database folder.
    QString SchreibeDatenbankOrdner()
    {
        // Only the folder is made, with no database in it. A test that wants one copies fs.fdb to
        // the returned path later.
        QDir(verzeichnis.Pfad()).mkdir(QStringLiteral("Schiessen"));
        const QString ordner = verzeichnis.Pfad(QStringLiteral("Schiessen"));
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                             FconfigDatei({{1, "1"}, {6, "0"}, {14, ordner.toLocal8Bit()}, {19, "0"}}));
        return ordner;
    }

    // Expects a recovered display on its first page, then turns to the last page and leaves it
    // there. A page has 22 rows and the last one is filled from the end: with 30 entries the pages
    // are 1 to 22 and 9 to 30, as 30 - 21 = 9. It holds for 23 to 44 entries; more would need a
    // third page.
    void ErwarteRanglisteDieBlaettert(int schuetzen)
    {
        EXPECT_EQ(Feld("AnzahlRecords")->text(), QString::number(schuetzen));
        EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
        EXPECT_TRUE(Timer()->isActive());
        EXPECT_FALSE(Wiederholung()->isActive());
        Tick();
        EXPECT_EQ(RangSpalte(), RangTexte(schuetzen - 21, schuetzen));
    }
};

TEST_F(Wiederanlauf, ADatabaseCopiedIntoTheFolderLaterIsShownByTheNextRetryOnlyWithARestartDelay)
{
    for (const bool wiederanlauf : {true, false}) {
        SCOPED_TRACE(wiederanlauf);
        TArbeitsVerzeichnis quelle;
        LegeEventAn(quelle, Rangfolge(30));
        // The window must start in the display's folder, not in that of quelle: an fs.fdb in the
        // working folder or a missing FCONFIG.DAT would make it another case.
        QDir::setCurrent(verzeichnis.Pfad());
        // The first round copied fs.fdb in here. Left in place, it would let the second round
        // start without a failure and make the copy below fail, since QFile::copy does not
        // overwrite.
        QDir(verzeichnis.Pfad(QStringLiteral("Schiessen"))).removeRecursively();
        const QString ordner = SchreibeDatenbankOrdner();
        // The empty file replaces the one of the first round, and the delay with it.
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), wiederanlauf ? mitWiederanlauf : QByteArray());

        Oeffne();
        ASSERT_EQ(Meldungen().size(), 1) << "start-up and first show fail alike";
        EXPECT_THAT(Meldungen().front().toStdString(), HasSubstr("fs.fdb"));
        EXPECT_FALSE(Timer()->isActive());
        ASSERT_EQ(Wiederholung()->isActive(), wiederanlauf);
        if (wiederanlauf) {
            EXPECT_EQ(Wiederholung()->interval(), 10000);
            EXPECT_TRUE(Wiederholung()->isSingleShot()) << "one retry pending, never a stack of them";
            // The database is still missing, so this retry has to fail; it shows that a failed
            // retry arranges the next one.
            fenster->TimerWiederanlaufTimer();
            WarteAufDatenbank();
            EXPECT_EQ(Meldungen().size(), 1) << "the retry's failure is the same message, in the same box";
            EXPECT_TRUE(Wiederholung()->isActive()) << "and the next retry is pending";
            EXPECT_FALSE(Timer()->isActive());
        }

        ASSERT_TRUE(QFile::copy(quelle.Pfad(QStringLiteral("fs.fdb")), ordner + QStringLiteral("/fs.fdb")));
        if (!wiederanlauf) {
            EXPECT_TRUE(Feld("AnzahlRecords")->text().isEmpty()) << "nothing runs again by itself";
            EXPECT_EQ(Meldungen().size(), 1);
            continue;
        }
        // The same call as before, but now the database is there, so start-up passes.
        fenster->TimerWiederanlaufTimer();
        WarteAufDatenbank();
        EXPECT_TRUE(Meldungen().isEmpty()) << "the database answers: its box has closed";
        ErwarteRanglisteDieBlaettert(30);
        // The window goes before the next round clears the folder it has its database in.
        fenster.reset();
    }
}

TEST_F(Wiederanlauf, ASettingsBoxStaysWhileTheRetriedStartUpAndItsReloadPass)
{
    LegeEventAn(verzeichnis, Rangfolge(30));
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), mitWiederanlauf);
    // The competition software is writing FCONFIG.DAT: for a moment its club count is no number.
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{1, "1"}, {6, "zw\xf6lf"}, {14, ""}, {19, "0"}}));
    Oeffne();
    // The bad count is the only message, so the missing page timer is the one sign that start-up
    // failed while the database was read.
    ASSERT_EQ(Meldungen(), QStringList{"''zwölf'' ist kein gültiger Integer-Wert."})
        << "the first show read fs.fdb all the same";
    EXPECT_TRUE(Wiederholung()->isActive());

    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{1, "1"}, {6, "12"}, {14, ""}, {19, "0"}}));
    fenster->TimerWiederanlaufTimer();
    WarteAufDatenbank();
    // The 12 can only come from the corrected file, so the retry has read FCONFIG.DAT again.
    EXPECT_EQ(fenster->einstellungen.anzahl_vereine, 12);
    EXPECT_EQ(Meldungen(), QStringList{"''zwölf'' ist kein gültiger Integer-Wert."})
        << "a box of another failure waits for the operator";
    ErwarteRanglisteDieBlaettert(30);
}

TEST_F(Wiederanlauf, ADatabaseBoxOfATickClosesOnceAReloadSucceedsOnlyWithARestartDelay)
{
    for (const bool wiederanlauf : {true, false}) {
        SCOPED_TRACE(wiederanlauf);
        // Removes the database that the first round created further down, so that the first show
        // fails again.
        QFile::remove(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), wiederanlauf ? mitWiederanlauf : QByteArray());
        Oeffne();
        ASSERT_EQ(Meldungen().size(), 1) << "no folder configured: only the first show fails";
        EXPECT_TRUE(Timer()->isActive()) << "start-up passed";
        EXPECT_EQ(Wiederholung()->isActive(), wiederanlauf)
            << "a database that the first show cannot open may await an FCONFIG.DAT written later";
        // Still no database: the tick's reload fails with the same message, which must not open a
        // second box.
        Tick();
        EXPECT_EQ(Meldungen().size(), 1);

        LegeEventAn(verzeichnis, Rangfolge(30));
        // No retry is called here. The tick's own reload finds the new database, and with the
        // delay its success also closes the box; without it the box stays although the ranking is
        // shown.
        Tick();
        EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
        EXPECT_EQ(Meldungen().size(), wiederanlauf ? 0 : 1);
        fenster.reset();
    }
}

// The server of the office PC is started after the display.
TEST_F(Wiederanlauf, AServerStartedAfterTheDisplayIsReachedByTheNextRetryOnlyWithARestartDelay)
{
    if (!TEigenerServer::IstVerfuegbar())
        GTEST_SKIP() << "no Firebird test server: scripts/test provides one";
    TEigenerServer server;
    const TVerbindungsDaten daten = server.VerbindungsDaten();
    // The database is created through the server, so this has to come before the server is
    // stopped.
    LegeEventAn(verzeichnis, Rangfolge(30), daten);
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                         FconfigDatei({{1, "1"}, {6, "0"}, {14, verzeichnis.Pfad().toLocal8Bit()}, {19, "0"}}));
    for (const bool wiederanlauf : {true, false}) {
        SCOPED_TRACE(wiederanlauf);
        // Written in each round, so that the second one starts without the [Betrieb] section
        // appended in the first.
        SchreibeBereitstellung(verzeichnis, daten);
        if (wiederanlauf) {
            QFile ini(verzeichnis.Pfad(TRanglisteIni::StandardDatei()));
            // Append keeps the connection settings. The file closes at the end of this block,
            // which flushes the new section before the window reads it.
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write(mitWiederanlauf);
        }
        server.Stoppe();
        // Capturing has to begin before the window opens, since the failure is reported while it
        // opens.
        testing::internal::CaptureStderr();
        Oeffne();
        ASSERT_TRUE(LeereProtokoll(std::chrono::seconds(10))); // the log's lines are written by a thread of their own
        const std::string protokoll = testing::internal::GetCapturedStderr();
        ASSERT_EQ(Meldungen().size(), 1);
        EXPECT_THAT(Meldungen().front().toStdString(),
                    HasSubstr("Unable to complete network request to host \"127.0.0.1\""));
        EXPECT_FALSE(Timer()->isActive());
        EXPECT_EQ(Wiederholung()->isActive(), wiederanlauf);
        EXPECT_THAT(protokoll, HasSubstr("Unable to complete network request")) << "each report is a line on stderr";
        EXPECT_THAT(protokoll, testing::Not(HasSubstr(daten.passwort.toStdString())));

        server.Starte();
        if (wiederanlauf) {
            fenster->TimerWiederanlaufTimer();
            WarteAufDatenbank();
            EXPECT_TRUE(Meldungen().isEmpty());
            ErwarteRanglisteDieBlaettert(30);
        } else {
            // The server answers again, but without a retry nothing asks it.
            EXPECT_TRUE(Feld("AnzahlRecords")->text().isEmpty());
            EXPECT_EQ(Meldungen().size(), 1);
        }
        fenster.reset();
    }
}

// The unattended display keeps the last ranking it read while reloads fail, and pages on through it;
// the failure is reported all the same, and its box closes once a reload reads the ranking again.
// Without the restart delay a failed reload leaves no result, as designed.
TEST_F(Wiederanlauf, AFailedReloadLeavesTheLastRankingToPageThroughOnlyWithARestartDelay)
{
    for (const bool wiederanlauf : {true, false}) {
        SCOPED_TRACE(wiederanlauf);
        // The first round leaves 32 entries behind. A new file brings the count back to 30, on
        // which the page limits below rest.
        QFile::remove(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        LegeEventAn(verzeichnis, Rangfolge(30));
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), wiederanlauf ? mitWiederanlauf : QByteArray());
        Oeffne();
        // Turns to the last page, so that the next tick is one that reloads.
        Tick();
        ASSERT_EQ(RangSpalte(), RangTexte(9, 30));
        {
            // The block ends the test's own use of the database before the window reloads.
            TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
            // With the column renamed the database can still be opened, but the window's query
            // fails: the failure is in the read and not in the connection.
            datenbank.FuehreAus(QStringLiteral("ALTER TABLE fsschuetzen ALTER COLUMN Name TO Nachname"));
        }

        Tick();
        ASSERT_EQ(Meldungen().size(), 1);
        EXPECT_THAT(Meldungen().front().toStdString(), HasSubstr("NAME")) << "the database's own message";
        if (wiederanlauf) {
            // From 9 to 30 the failed reload goes back to 1 to 22, the next tick turns to 9 to 30,
            // and the one after that fails to reload and starts at 1 to 22 again.
            EXPECT_EQ(Gitter()->model()->rowCount(), 30);
            EXPECT_EQ(RangSpalte(), RangTexte(1, 22)) << "the last ranking from its first page";
            Tick();
            EXPECT_EQ(RangSpalte(), RangTexte(9, 30)) << "and on";
            EXPECT_EQ(SichtbareZeilen(), std::make_pair(9, 30));
            Tick();
            EXPECT_EQ(RangSpalte(), RangTexte(1, 22)) << "and again, after the next reload fails";
        } else {
            EXPECT_EQ(Gitter()->model()->rowCount(), 0);
            // The range from 1 to 0 is empty, so no rank is shown at all.
            EXPECT_EQ(RangSpalte(), RangTexte(1, 0));
            Tick();
            EXPECT_EQ(RangSpalte(), RangTexte(1, 0));
        }
        EXPECT_EQ(Meldungen().size(), 1) << "one box for the one failure";

        {
            TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
            datenbank.FuehreAus(QStringLiteral("ALTER TABLE fsschuetzen ALTER COLUMN Nachname TO Name"));
            // Two more entries make 32, which tells a fresh read from the 30 that were kept.
            FuegeSchuetzenEin(datenbank, Rangfolge(2), 1000);
        }
        // The rounds stand at different points of their paging. With the delay the window is on
        // the first of two pages, so one tick turns the page and the second reloads; the loop
        // stops as soon as the new count shows.
        for (int tick = 0; tick < 3 && Feld("AnzahlRecords")->text() != "32"; ++tick)
            Tick();
        EXPECT_EQ(Feld("AnzahlRecords")->text(), "32");
        EXPECT_EQ(Meldungen().size(), wiederanlauf ? 0 : 1);
        fenster.reset();
    }
}

// FCONFIG.DAT is missing when the display PC starts, and the competition software writes it later.
// A database the first show cannot open runs start-up again, which reads it, with the restart delay.
TEST_F(Wiederanlauf, AnFconfigDatWrittenAfterTheFirstShowFailedIsReadByTheNextRetryOnlyWithARestartDelay)
{
    for (const bool wiederanlauf : {true, false}) {
        SCOPED_TRACE(wiederanlauf);
        // The first round wrote this file and filled the folder. Both must go, or the second round
        // would find its database at the start.
        QFile::remove(verzeichnis.Pfad(QStringLiteral("FCONFIG.DAT")));
        QDir(verzeichnis.Pfad(QStringLiteral("Schiessen"))).removeRecursively();
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), wiederanlauf ? mitWiederanlauf : QByteArray());
        Oeffne();
        ASSERT_EQ(Meldungen().size(), 1);
        EXPECT_THAT(Meldungen().front().toStdString(), HasSubstr("(kein lesbares FCONFIG.DAT)"));
        EXPECT_TRUE(Timer()->isActive()) << "start-up passed; the first show failed";
        EXPECT_EQ(Wiederholung()->isActive(), wiederanlauf);

        const QString ordner = SchreibeDatenbankOrdner();
        TArbeitsVerzeichnis quelle;
        LegeEventAn(quelle, Rangfolge(30));
        QDir::setCurrent(verzeichnis.Pfad());
        ASSERT_TRUE(QFile::copy(quelle.Pfad(QStringLiteral("fs.fdb")), ordner + QStringLiteral("/fs.fdb")));
        if (wiederanlauf) {
            fenster->TimerWiederanlaufTimer();
            WarteAufDatenbank();
            EXPECT_TRUE(Meldungen().isEmpty());
            EXPECT_EQ(fenster->Verbindung().Datenbank(), ordner + QStringLiteral("/fs.fdb"));
            ErwarteRanglisteDieBlaettert(30);
        } else {
            Tick();
            EXPECT_EQ(Feld("AnzahlRecords")->text(), "") << "the ticks look for fs.fdb in the working folder still";
            EXPECT_EQ(Meldungen().size(), 1);
        }
        fenster.reset();
    }
}

// A web view whose port another program holds is reported once in a run of the display, however often
// start-up runs again for the database.
TEST_F(Wiederanlauf, AReportARunMakesOnceComesOncePerRunNotAtEveryRetry)
{
    QTcpServer besetzt;
    // Without a port given, the system picks a free one. The socket holds it to the end of the
    // test, so the web view cannot get it at any retry.
    ASSERT_TRUE(besetzt.listen(QHostAddress::LocalHost));
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"),
                         QStringLiteral("[Web]\nAdresse = 127.0.0.1\nPort = %1\n").arg(besetzt.serverPort()).toUtf8()
                             + mitWiederanlauf);
    SchreibeDatenbankOrdner(); // without the database
    Oeffne();
    const QStringList ersterStart = Meldungen();
    // One message for the port and one for the database, in that order. The first show's failure
    // repeats the database's text and adds none.
    ASSERT_EQ(ersterStart.size(), 2) << ersterStart.join(QLatin1Char('|')).toStdString();
    EXPECT_THAT(ersterStart.back().toStdString(), HasSubstr("fs.fdb"));
    // Both boxes are closed first, so whatever is open after the retries was reported by them.
    while (fenster->Melder().OffeneMeldung())
        SchliesseMeldung();

    // The database stays missing, so each of the three retries fails and would have the chance to
    // report the port again.
    for (int wiederholung = 0; wiederholung < 3; ++wiederholung) {
        fenster->TimerWiederanlaufTimer();
        WarteAufDatenbank();
    }
    EXPECT_EQ(Meldungen(), QStringList{ersterStart.back()}) << "the database's failure only";
    EXPECT_TRUE(Wiederholung()->isActive());
}
