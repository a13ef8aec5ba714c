/*
 * Tests the paging logic without a window. A finished ranking with a chosen number of rows goes to
 * ErsteSeite for the first page and then to NaechsteSeite until that returns nothing, which is the
 * caller's sign to query again. Both calls share act_pos, so they must run in this order on the
 * same variable. Each page is reduced to a TSeitenBild, and the collected list is compared with
 * the expected one in a single step.
 */
#include "display/Blaetterer.h"

#include <gmock/gmock.h>

#include "results/Rangliste.h"

namespace {

TRangliste Ergebnis(int zeilen)
{
    TRangliste ergebnis({QStringLiteral("RESULTAT")});
    // The values fall by one from 1000, so no two rows tie at the row counts used here.
    for (int i = 0; i < zeilen; ++i)
        ergebnis.FuegeWertAn(QString::number(1000 - i));
    ergebnis.SchliesseAb();
    return ergebnis;
}

// One page as the rank column shows it: first and last rank, and the first row the grid shows.
struct TSeitenBild
{
    int ersterRang;
    int letzterRang;
    int ersteZeile;
    bool operator==(const TSeitenBild &) const = default;
};

// GoogleTest finds this by argument lookup and prints a failing page as "29-50 from row 29".
std::ostream &operator<<(std::ostream &aus, const TSeitenBild &s)
{
    return aus << s.ersterRang << "-" << s.letzterRang << " from row " << s.ersteZeile;
}

TSeitenBild Bild(const TRangSeite &seite)
{
    // front and back on an empty container are undefined, so a page without ranks becomes 0-0.
    if (seite.raenge.empty())
        return {0, 0, seite.ersteZeile};
    return {seite.raenge.front(), seite.raenge.back(), seite.ersteZeile};
}

struct TFall
{
    const char *name;
    int zeilen;
    int max_rang;
    std::vector<TSeitenBild> seiten; // the first page, then each tick until the one that reloads
};

class Blaetterer : public testing::TestWithParam<TFall>
{
};

} // namespace

TEST_P(Blaetterer, PagesThroughTheRankingAndAsksForAReloadAfterTheLastPage)
{
    const TFall &fall = GetParam();
    TRangliste ergebnis = Ergebnis(fall.zeilen);
    int act_pos = 1;
    std::vector<TSeitenBild> seiten{Bild(ErsteSeite(ergebnis, 22, act_pos))};
    while (auto seite = NaechsteSeite(ergebnis, 22, fall.max_rang, act_pos)) {
        seiten.push_back(Bild(*seite));
        ASSERT_EQ(ergebnis.ZeilenNr(), act_pos) << "the cursor stands on the last rank shown";
        // A pager that never ended would loop forever; the longest case here has three pages.
        ASSERT_LT(seiten.size(), 100u);
    }
    EXPECT_EQ(seiten, fall.seiten);
}

// The last page is pulled back so that it stays full: 50 rows give 29-50 instead of 45-50, and 23
// rows give 2-23. A limit does not shorten a page: with limit 30 the second page still runs to 44,
// and paging ends because 44 has passed 30. The first page appears even with a limit of 0.
INSTANTIATE_TEST_SUITE_P(Faelle, Blaetterer,
                         testing::Values(TFall{"fifty", 50, 9999, {{1, 22, 1}, {23, 44, 23}, {29, 50, 29}}},
                                         TFall{"hundredUpToRank30", 100, 30, {{1, 22, 1}, {23, 44, 23}}},
                                         TFall{"exactlyOnePage", 22, 9999, {{1, 22, 1}}},
                                         TFall{"shortOfOnePage", 5, 9999, {{1, 5, 1}}},
                                         TFall{"twoFullPages", 44, 9999, {{1, 22, 1}, {23, 44, 23}}},
                                         TFall{"oneMoreThanAPage", 23, 9999, {{1, 22, 1}, {2, 23, 2}}},
                                         TFall{"limitWithinTheFirstPage", 100, 22, {{1, 22, 1}}},
                                         TFall{"limitOfZero", 100, 0, {{1, 22, 1}}},
                                         TFall{"empty", 0, 9999, {{0, 0, 0}}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Blaetterer, AnEmptyResultLeavesTheRankColumnEmptyAndTheLastRankAtZero)
{
    TRangliste ergebnis = Ergebnis(0);
    // Starting at 1 shows that the 0 expected below was written by ErsteSeite.
    int act_pos = 1;
    EXPECT_TRUE(ErsteSeite(ergebnis, 22, act_pos).raenge.empty());
    EXPECT_EQ(act_pos, 0);
    TRangliste keinErgebnis;
    EXPECT_FALSE(NaechsteSeite(keinErgebnis, 22, 9999, act_pos));
}

TEST(Blaetterer, IntervalTextOutsideFiveToSixHundredSecondsBecomesThirty)
{
    // Both bounds are inclusive: 5 and 600 are kept, while 3 and 601 fall back to 30, as do empty,
    // non-numeric and negative texts.
    const std::pair<const char16_t *, int> faelle[] = {
        {u"3", 30}, {u"601", 30}, {u"", 30}, {u"5", 5}, {u"600", 600}, {u"45", 45}, {u"abc", 30}, {u"-10", 30},
    };
    for (const auto &[text, sekunden] : faelle)
        EXPECT_EQ(ScrollIntervall(QStringView(text)), sekunden) << QString::fromUtf16(text).toStdString();
}
