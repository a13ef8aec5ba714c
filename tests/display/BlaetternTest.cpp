/*
 * Tests paging through the real window on top of a database in the test's own directory. Each test
 * creates an event, opens the window and calls Tick in place of waiting for the timer, then
 * compares the rank column, the visible grid rows and the record count. Rows added to the database
 * between ticks show whether a tick turned the page or ran the query again. The last two tests
 * cover the interval box, whose text takes effect at a tick.
 */
#include <QScrollBar>

#include <gmock/gmock.h>

#include "tests/support/FensterTest.h"
#include "tools/EventDatenbank.h"

using Blaettern = TFensterTest;

// Which ranks each page holds is the pager's (BlaettererTest); the window shows the grid's rows beside
// them and runs the query again after the last page.
TEST_F(Blaettern, TheGridShowsTheRowsBesideTheRanksAndTheQueryRunsAgainAfterTheLastPage)
{
    LegeEventAn(verzeichnis, Rangfolge(50));
    Oeffne();
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "50");
    // Page 1 is there after opening, so the first Tick comes before page 2. With 50 rows the pages
    // are 1-22, 23-44 and 29-50, and act_pos follows the last rank shown.
    for (int seite = 1; seite <= 3; ++seite) {
        if (seite > 1)
            Tick();
        const auto [erste, letzte] = SichtbareZeilen();
        EXPECT_EQ(RangSpalte(), RangTexte(erste, letzte)) << "page " << seite;
        EXPECT_EQ(fenster->act_pos, letzte);
    }
    EXPECT_EQ(fenster->act_pos, 50) << "the third page is the last";
    {
        // The block closes this second connection before the next Tick reads the table.
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        FuegeSchuetzenEin(datenbank, Rangfolge(3), 1000);
    }
    Tick();
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "53") << "the tick after the last page reloaded";
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
    EXPECT_EQ(SichtbareZeilen(), std::make_pair(1, 22));
    EXPECT_TRUE(Meldungen().isEmpty());
}

TEST_F(Blaettern, TheRankLimitEndsPagingAtThePageThatReachesIt)
{
    LegeEventAn(verzeichnis, Rangfolge(100));
    Oeffne();
    // The page 1-22 ends below 30, so one more page follows. That one ends at 44, past the limit,
    // and the tick after it starts again at rank 1.
    Feld("MaxRang")->setText(QStringLiteral("30"));
    EXPECT_EQ(fenster->max_rang, 30) << "used at once";
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(23, 44));
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));

    Feld("MaxRang")->clear();
    // An empty limit counts as 22, exactly one page, so no tick turns the page any more.
    EXPECT_EQ(fenster->max_rang, 22);
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
    EXPECT_EQ(SichtbareZeilen(), std::make_pair(1, 22));
}

TEST_F(Blaettern, ASinglePageIsQueriedAgainOnEveryTickSoNewResultsAppear)
{
    LegeEventAn(verzeichnis, Rangfolge(22));
    Oeffne();
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        FuegeSchuetzenEin(datenbank, Rangfolge(3), 1000);
    }
    // 22 rows fill one page, so there is nothing to turn and the tick queries again. The count
    // rises to 25 while the display stays on ranks 1 to 22.
    Tick();
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "25");
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
}

TEST_F(Blaettern, AnEmptyRankingShowsZeroParticipantsAndIsQueriedOnEveryTick)
{
    LegeEventAn(verzeichnis, {});
    Oeffne();
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "0");
    // A range that ends before it starts stands for a rank column without numbers.
    EXPECT_EQ(RangSpalte(), RangTexte(1, 0));
    EXPECT_EQ(fenster->act_pos, 0);
    EXPECT_FALSE(Gitter()->verticalScrollBar()->isVisible());
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        FuegeSchuetzenEin(datenbank, Rangfolge(2));
    }
    Tick();
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "2");
    EXPECT_EQ(RangSpalte(), RangTexte(1, 2));
}

TEST_F(Blaettern, TheIntervalBoxIsReadAndCorrectedAtEveryTick)
{
    LegeEventAn(verzeichnis, Rangfolge(5));
    Oeffne();
    // The box holds seconds and the timer milliseconds, so 5 becomes 5000. A text outside 5 to 600
    // is replaced by 30 in the box as well, not just in the timer.
    const std::pair<const char *, int> faelle[] = {{"3", 30}, {"601", 30}, {"", 30}, {"5", 5}, {"600", 600}};
    for (const auto &[text, sekunden] : faelle) {
        Feld("ScrollZeit")->setText(QString::fromLatin1(text));
        Tick();
        EXPECT_EQ(Feld("ScrollZeit")->text(), QString::number(sekunden)) << text;
        EXPECT_EQ(Timer()->interval(), sekunden * 1000) << text;
        EXPECT_TRUE(Timer()->isActive());
    }
}

TEST_F(Blaettern, TypingAnIntervalTakesEffectOnlyAtTheNextTick)
{
    LegeEventAn(verzeichnis, Rangfolge(5));
    Oeffne();
    Feld("ScrollZeit")->setText(QStringLiteral("7"));
    // Still the 30 seconds from opening, although the box already reads 7.
    EXPECT_EQ(Timer()->interval(), 30000);
    Tick();
    EXPECT_EQ(Timer()->interval(), 7000);
}
