#include <gmock/gmock.h>

#include <QDir>
#include <QFile>

#include "settings/RanglisteIni.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"

using testing::HasSubstr;

namespace {

const QByteArray mitWiederanlauf = "[Betrieb]\nWiederanlauf = 10\n";

} // namespace

// The display that starts before its database is there: with a restart delay in Rangliste.ini it
// tries its start-up again until it passes; without one it stays as it stood.
class Wiederanlauf : public TFensterTest
{
protected:
    QTimer *Wiederholung() const { return Steuerelement<QTimer>("TimerWiederanlauf"); }

    // FCONFIG.DAT naming the folder "Schiessen" of the working directory as the database folder.
    QString SchreibeDatenbankOrdner()
    {
        QDir(verzeichnis.Pfad()).mkdir(QStringLiteral("Schiessen"));
        const QString ordner = verzeichnis.Pfad(QStringLiteral("Schiessen"));
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                             FconfigDatei({{1, "1"}, {6, "0"}, {14, ordner.toLocal8Bit()}, {19, "0"}}));
        return ordner;
    }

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
        QDir::setCurrent(verzeichnis.Pfad());
        QDir(verzeichnis.Pfad(QStringLiteral("Schiessen"))).removeRecursively();
        const QString ordner = SchreibeDatenbankOrdner();
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), wiederanlauf ? mitWiederanlauf : QByteArray());

        Oeffne();
        ASSERT_EQ(Meldungen().size(), 1) << "start-up and first show fail alike";
        EXPECT_THAT(Meldungen().front().toStdString(), HasSubstr("fs.fdb"));
        EXPECT_FALSE(Timer()->isActive());
        ASSERT_EQ(Wiederholung()->isActive(), wiederanlauf);
        if (wiederanlauf) {
            EXPECT_EQ(Wiederholung()->interval(), 10000);
            EXPECT_TRUE(Wiederholung()->isSingleShot()) << "one retry pending, never a stack of them";
            fenster->TimerWiederanlaufTimer();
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
        fenster->TimerWiederanlaufTimer();
        EXPECT_TRUE(Meldungen().isEmpty()) << "the database answers: its box has closed";
        ErwarteRanglisteDieBlaettert(30);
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
    ASSERT_EQ(Meldungen(), QStringList{"''zwölf'' ist kein gültiger Integer-Wert."})
        << "the first show read fs.fdb all the same";
    EXPECT_TRUE(Wiederholung()->isActive());

    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{1, "1"}, {6, "12"}, {14, ""}, {19, "0"}}));
    fenster->TimerWiederanlaufTimer();
    EXPECT_EQ(fenster->einstellungen.anzahl_vereine, 12);
    EXPECT_EQ(Meldungen(), QStringList{"''zwölf'' ist kein gültiger Integer-Wert."})
        << "a box of another failure waits for the operator";
    ErwarteRanglisteDieBlaettert(30);
}

TEST_F(Wiederanlauf, ADatabaseBoxOfATickClosesOnceAReloadSucceedsOnlyWithARestartDelay)
{
    for (const bool wiederanlauf : {true, false}) {
        SCOPED_TRACE(wiederanlauf);
        QFile::remove(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), wiederanlauf ? mitWiederanlauf : QByteArray());
        Oeffne();
        ASSERT_EQ(Meldungen().size(), 1) << "no folder configured: only the first show fails";
        EXPECT_TRUE(Timer()->isActive());
        EXPECT_FALSE(Wiederholung()->isActive()) << "start-up passed";
        Tick();
        EXPECT_EQ(Meldungen().size(), 1);

        LegeEventAn(verzeichnis, Rangfolge(30));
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
    LegeEventAn(verzeichnis, Rangfolge(30), daten);
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                         FconfigDatei({{1, "1"}, {6, "0"}, {14, verzeichnis.Pfad().toLocal8Bit()}, {19, "0"}}));
    for (const bool wiederanlauf : {true, false}) {
        SCOPED_TRACE(wiederanlauf);
        SchreibeBereitstellung(verzeichnis, daten);
        if (wiederanlauf) {
            QFile ini(verzeichnis.Pfad(TRanglisteIni::StandardDatei()));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write(mitWiederanlauf);
        }
        server.Stoppe();
        testing::internal::CaptureStderr();
        Oeffne();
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
            EXPECT_TRUE(Meldungen().isEmpty());
            ErwarteRanglisteDieBlaettert(30);
        } else {
            EXPECT_TRUE(Feld("AnzahlRecords")->text().isEmpty());
            EXPECT_EQ(Meldungen().size(), 1);
        }
        fenster.reset();
    }
}
