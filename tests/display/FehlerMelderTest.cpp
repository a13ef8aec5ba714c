/*
 * Tests how errors reach the user and the log. The free functions that build the message text, the
 * window title and the log line are checked with tables. TFehlerMelder is then driven directly:
 * Melde takes a message, FuehreAus turns an exception into one, one box is open at a time and
 * further texts wait in order. The Ausfall tests run the whole window against a missing or renamed
 * database and check that ticks go on and recover.
 */
#include "display/FehlerMelder.h"

#include <QApplication>
#include <QMessageBox>

#include <gmock/gmock.h>

#include "display/MeldungsProtokoll.h"
#include "results/DatenbankFehler.h"
#include "results/RanglistenModell.h"
#include "tests/support/FensterTest.h"

using testing::HasSubstr;

TEST(FehlerMelder, TheMessageGetsAFullStopUnlessItEndsInOneOrLower)
{
    // The last character's code decides. ")", "!" and "," lie below "." and stay as they are,
    // whereas "/" is the next code after "." and gets a full stop, as letters and digits do. An
    // empty message stays empty.
    const std::pair<const char *, const char *> faelle[] = {
        {"Datenbank fehlt", "Datenbank fehlt."},
        {"Fehler #53", "Fehler #53."},
        {"schon mit Punkt.", "schon mit Punkt."},
        {"in Klammern (fs.fdb)", "in Klammern (fs.fdb)"},
        {"Ausruf!", "Ausruf!"},
        {"Komma,", "Komma,"},
        {"Schrägstrich/", "Schrägstrich/."},
        {"", ""},
    };
    for (const auto &[meldung, text] : faelle)
        EXPECT_EQ(MeldungsText(QString::fromUtf8(meldung)), QString::fromUtf8(text)) << meldung;
}

// A message of megabytes would take Qt a minute to lay out in a box: its middle goes.
TEST(FehlerMelder, AMessageTooLongForABoxKeepsItsStartAndItsEnd)
{
    const QString paar = QStringLiteral("\U0001F3AF"); // one character, two UTF-16 units
    struct TFall
    {
        const char *name;
        QString meldung;
        QString text;
    };
    // Up to 901 UTF-16 units stay whole. Beyond that the first 600 and the last 300 remain around
    // an ellipsis: 600 a, one b and 301 c lose the b and one c. If a cut would split a surrogate
    // pair, the half left over is dropped too, so 599 units remain at the start or 299 at the end.
    // The full stop is added after the cut.
    const TFall faelle[] = {
        {"901 characters, whole", QString(901, u'a'), QString(901, u'a') + u'.'},
        {"902 characters, cut", QString(600, u'a') + u'b' + QString(301, u'c'),
         QString(600, u'a') + u'\u2026' + QString(300, u'c') + u'.'},
        {"a pair at the start's end stays whole", QString(599, u'a') + paar + QString(400, u'c'),
         QString(599, u'a') + u'\u2026' + QString(300, u'c') + u'.'},
        {"a pair at the end's start stays whole", QString(700, u'a') + paar + QString(299, u'c'),
         QString(600, u'a') + u'\u2026' + QString(299, u'c') + u'.'},
    };
    for (const TFall &fall : faelle)
        EXPECT_EQ(MeldungsText(fall.meldung), fall.text) << fall.name;
}

TEST(FehlerMelder, TheTitleIsTheProgramNameWithTheLettersAfterTheFirstInLowerCase)
{
    // Directory and last extension go, then everything after the first letter is lowered.
    // "Rang.Liste.exe" loses just ".exe", so its inner dot stays, and a small first letter is not
    // raised.
    const std::pair<const char *, const char *> faelle[] = {
        {"C:/Schiessen/RANGLISTE.EXE", "Rangliste"},
        {"/opt/rangliste/bin/Rangliste", "Rangliste"},
        {"/usr/bin/rangliste", "rangliste"},
        {"Rang.Liste.exe", "Rang.liste"},
    };
    for (const auto &[datei, titel] : faelle)
        EXPECT_EQ(AnwendungsTitel(QString::fromLatin1(datei)), titel) << datei;
}

TEST(FehlerMelder, BoxesComeOneAtATimeAndAMessageOnScreenOrWaitingIsNotQueuedAgain)
{
    QWidget fenster;
    TFehlerMelder melder(&fenster);
    // Of these 2000 reports the first opens the box and the first with the other text waits. The
    // remaining 1998 match one of those two and add nothing.
    for (int i = 0; i < 1000; ++i) {
        melder.Melde(QStringLiteral("Datenbank weg"));
        melder.Melde(QStringLiteral("Bild kaputt"));
    }
    ASSERT_NE(melder.OffeneMeldung(), nullptr);
    EXPECT_EQ(melder.OffeneMeldung()->text(), "Datenbank weg.");
    // The title comes from the running executable, here the test program itself.
    EXPECT_EQ(melder.OffeneMeldung()->windowTitle(), "display_test");
    EXPECT_EQ(melder.OffeneMeldung()->icon(), QMessageBox::Critical);
    EXPECT_TRUE(melder.OffeneMeldung()->isVisible()) << "shown, and Melde returned: no nested event loop";
    EXPECT_THAT(melder.WartendeMeldungen(), testing::ElementsAre("Bild kaputt."));

    // OffeneMeldung hands out a const pointer, so the cast is needed to close the box as a click
    // on OK would. The events are processed before the next check so that the waiting message can
    // take its place.
    const_cast<QMessageBox *>(melder.OffeneMeldung())->done(QMessageBox::Ok);
    QApplication::processEvents();
    ASSERT_NE(melder.OffeneMeldung(), nullptr);
    EXPECT_EQ(melder.OffeneMeldung()->text(), "Bild kaputt.");
    EXPECT_TRUE(melder.WartendeMeldungen().empty());
}

TEST(FehlerMelder, AnExceptionInAnEntryPointIsReportedNotPassedOn)
{
    QWidget fenster;
    TFehlerMelder melder(&fenster);
    // The lambda's exception must end inside FuehreAus; if it got through, the test would fail
    // here. Its text is read as UTF-8, which the umlaut checks, and gets the usual full stop.
    melder.FuehreAus([] { throw std::runtime_error("''x'' ist kein gültiger Integer-Wert"); });
    ASSERT_NE(melder.OffeneMeldung(), nullptr);
    EXPECT_EQ(melder.OffeneMeldung()->text(), "''x'' ist kein gültiger Integer-Wert.");
}

TEST(FehlerMelder, ADatabaseThatAnswersAgainClosesItsBoxesOnScreenAndWaitingAndLeavesTheOthers)
{
    QWidget fenster;
    TFehlerMelder melder(&fenster);
    melder.Melde(QStringLiteral("Verbindung verloren"), TFehlerMelder::TArt::Datenbank);
    melder.Melde(QStringLiteral("Bild kaputt"));
    melder.Melde(QStringLiteral("Server antwortet nicht"), TFehlerMelder::TArt::Datenbank);
    // No kind is passed here: the exception's type alone marks the message as a database one,
    // which is why it disappears with the others below.
    melder.FuehreAus([] { throw TDatenbankFehler(QStringLiteral("Anmeldung abgelehnt")); });
    EXPECT_THAT(melder.WartendeMeldungen(),
                testing::ElementsAre("Bild kaputt.", "Server antwortet nicht.", "Anmeldung abgelehnt."));

    // The open box and two of the three waiting messages are of the database kind. All three go,
    // and the picture message moves up to the screen.
    melder.SchliesseDatenbankMeldungen();
    QApplication::processEvents();
    ASSERT_NE(melder.OffeneMeldung(), nullptr);
    EXPECT_EQ(melder.OffeneMeldung()->text(), "Bild kaputt.");
    EXPECT_TRUE(melder.WartendeMeldungen().empty());

    // With no database message left, a second call must not touch the box that is open.
    melder.SchliesseDatenbankMeldungen();
    QApplication::processEvents();
    ASSERT_NE(melder.OffeneMeldung(), nullptr);
    EXPECT_EQ(melder.OffeneMeldung()->text(), "Bild kaputt.");
}

TEST(FehlerMelder, EveryReportIsALineOnStandardErrorEvenWhenItsBoxIsAlreadyThere)
{
    QWidget fenster;
    TFehlerMelder melder(&fenster);
    // Capturing has to start before the first report, or its line would go to the real standard
    // error.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        melder.Melde(QStringLiteral(
            "Unable to complete network request to host \"localhost\".\n-Failed to establish a connection"));
    // The log has to be emptied before the capture ends, since a line written later would be
    // missing from the count. The limit of ten seconds keeps a stuck log from hanging the test.
    ASSERT_TRUE(LeereProtokoll(std::chrono::seconds(10)));
    // Qt may say something of its own on standard error, such as the offscreen platform's notes.
    QStringList zeilen = QString::fromStdString(testing::internal::GetCapturedStderr()).split(QLatin1Char('\n'));
    zeilen = zeilen.filter(QStringLiteral("localhost"));
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(QLatin1Char('\n')).toStdString();
    // The message holds a line break, yet each report must match as one line, with the break
    // turned into a space and the full stop added.
    for (const QString &zeile : zeilen)
        EXPECT_THAT(
            zeile.toStdString(),
            testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} Unable to complete network "
                                  "request to host \"localhost\"\\. -Failed to establish a connection\\."));
    EXPECT_TRUE(melder.WartendeMeldungen().empty()) << "and one box";
}

TEST(MeldungsProtokoll, ALineHasTheLocalTimeAndTheMessageWithItsLineBreaksFolded)
{
    const QDateTime zeit(QDate(2026, 12, 18), QTime(3, 7, 9));
    // A carriage return with its line feed gives one space, not two. Tab, U+2028, U+0085 and NUL
    // are replaced as well, so a message cannot start a second log line. The length 8 is given
    // because fromUtf8 would otherwise stop at the NUL. An empty message leaves the time and its
    // trailing space.
    const std::pair<QString, const char *> faelle[] = {
        {QStringLiteral("Datenbank weg."), "2026-12-18 03:07:09 Datenbank weg."},
        {QStringLiteral("erste\r\nzweite\ndritte\rvierte"), "2026-12-18 03:07:09 erste zweite dritte vierte"},
        {QStringLiteral("Tab\tund\u2028Trenner\u0085NEL"), "2026-12-18 03:07:09 Tab und Trenner NEL"},
        {QString::fromUtf8("NUL\0Ende", 8), "2026-12-18 03:07:09 NUL Ende"},
        {QString(), "2026-12-18 03:07:09 "},
    };
    for (const auto &[meldung, zeile] : faelle)
        EXPECT_EQ(ProtokollZeile(zeit, meldung), QString::fromUtf8(zeile)) << zeile;
}

using Ausfall = TFensterTest;

TEST_F(Ausfall, AMissingDatabaseIsReportedAtTheFirstShowAndAtEveryTickUntilItAppears)
{
    Oeffne();
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_THAT(Meldungen().front().toStdString(), HasSubstr("fs.fdb"));
    EXPECT_TRUE(Timer()->isActive()) << "nothing was configured to connect at start-up";

    for (int i = 0; i < 50; ++i)
        Tick();
    EXPECT_EQ(Meldungen().size(), 1) << "the same failure waits in one box";

    SchliesseMeldung();
    EXPECT_TRUE(Meldungen().isEmpty());
    // With the box closed, the same text is no longer a duplicate and opens a new one.
    Tick();
    EXPECT_EQ(Meldungen().size(), 1) << "each tick tries again and reports again";
    SchliesseMeldung();

    LegeEventAn(verzeichnis, Rangfolge(30));
    Tick();
    // The last box was closed before the event was created, so an empty list means that this tick
    // raised no new error.
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "30");
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
}

TEST_F(Ausfall, AFailedReloadLeavesNoResultAndTheTicksAfterItTryAgain)
{
    LegeEventAn(verzeichnis, Rangfolge(30));
    Oeffne();
    Tick();
    // 30 rows make a second page of 9-30, which is the last. The next tick therefore queries again
    // and meets the changed database name.
    EXPECT_EQ(RangSpalte(), RangTexte(9, 30));

    fenster->Verbindung().SetzeDatenbank(QStringLiteral("woanders.fdb"));
    Tick();
    EXPECT_EQ(Meldungen().size(), 1);
    // The old rows are gone after the failure, so the window does not show a stale ranking.
    EXPECT_EQ(fenster->Modell().rowCount(), 0);
    EXPECT_EQ(RangSpalte(), RangTexte(1, 0));

    SchliesseMeldung();
    fenster->Verbindung().SetzeDatenbank(QStringLiteral("fs.fdb"));
    // An empty result has no next page, so this tick queries at once and finds the database under
    // its old name.
    Tick();
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
}
