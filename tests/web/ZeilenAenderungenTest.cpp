/*
 * Checks that the changes computed between two lists of rows turn the old list into the new one
 * and stay small. Each test makes row lists, has VergleicheZeilen compare them and replays the
 * result with Angewendet, which stands in for the receiving page. The last test also carries
 * origins along a chain of versions, so that changes since any earlier version can be checked
 * without comparing the two directly.
 */
#include "web/ZeilenAenderungen.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using TZeilen = std::vector<QByteArray>;

// The views point into the rows, so the list handed in must outlive them.
std::vector<QByteArrayView> Ansichten(const TZeilen &zeilen)
{
    return {zeilen.begin(), zeilen.end()};
}

// Rows "a", "b", ... from the letters of a text.
TZeilen Zeilen(const char *buchstaben)
{
    TZeilen zeilen;
    for (const char *b = buchstaben; *b; ++b)
        zeilen.emplace_back(1, *b);
    return zeilen;
}

// The changes applied as the phone page applies them: the new rows come from neu, in order.
TZeilen Angewendet(const TZeilen &alt, const TZeilenAenderungen &aenderungen, const TZeilen &neu)
{
    TZeilen ergebnis;
    // The next old row: kept and removed rows move it on, new ones do not. A new row is looked up
    // at the length of the result so far, which is its place in neu as long as the result matches
    // neu up to there. For "abcdef" to "abXcdef", two kept rows make the length 2, and neu[2] is
    // X. A step that runs past either list makes at() throw, which fails the test.
    std::size_t i = 0;
    for (const TZeilenSchritt &schritt : aenderungen) {
        for (int n = 0; n < schritt.anzahl; ++n) {
            if (schritt.art == TZeilenSchritt::behalte)
                ergebnis.push_back(alt.at(i++));
            else if (schritt.art == TZeilenSchritt::entferne)
                ++i;
            else
                ergebnis.push_back(neu.at(ergebnis.size()));
        }
    }
    return ergebnis;
}

// Counts rows, not steps: one step can bring several new rows.
std::size_t NeueZeilen(const TZeilenAenderungen &aenderungen)
{
    std::size_t anzahl = 0;
    for (const TZeilenSchritt &schritt : aenderungen)
        if (schritt.art == TZeilenSchritt::neu)
            anzahl += std::size_t(schritt.anzahl);
    return anzahl;
}

} // namespace

TEST(ZeilenAenderungen, WhatChangedIsFewStepsAndFewRowsAndTurnsTheOldIntoTheNew)
{
    struct TFall
    {
        const char *alt;
        const char *neu;
        std::size_t schritte; // at most
        std::size_t neueZeilen;
    };
    // A moved row costs a removal and a new row. "abcdef" to "aebcdf" keeps a, brings e, keeps
    // bcd, removes e and keeps f: five steps, one new row.
    const TFall faelle[] = {
        {"abcdef", "abcdef", 1, 0},  {"abcdef", "abXcdef", 3, 1},                            // a new result
        {"abcdef", "Xabcdef", 2, 1}, {"abcdef", "abcdefX", 2, 1}, {"abcdef", "abdef", 3, 0}, // a result gone
        {"abcdef", "aebcdf", 5, 1},                                                          // one moves up
        {"abcdef", "acdebf", 5, 1},                                                          // one moves down
        {"abcdef", "aXcdYf", 7, 2}, // two results changed in place
        {"", "abc", 1, 3},           {"abc", "", 1, 0},           {"", "", 0, 0},
        {"abcdef", "fedcba", 12, 5}, {"aaab", "aab", 3, 0}, // rows the same as others
        {"abab", "baba", 4, 2},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.alt) + " -> " + fall.neu);
        const TZeilen alt = Zeilen(fall.alt);
        const TZeilen neu = Zeilen(fall.neu);
        const TZeilenAenderungen aenderungen = VergleicheZeilen(Ansichten(alt), Ansichten(neu));
        EXPECT_EQ(Angewendet(alt, aenderungen, neu), neu);
        EXPECT_LE(aenderungen.size(), fall.schritte);
        EXPECT_LE(NeueZeilen(aenderungen), fall.neueZeilen);
    }
}

TEST(ZeilenAenderungen, OneNewResultAmongManyIsThreeStepsWhereverItIs)
{
    TZeilen alt;
    for (int i = 0; i < 10000; ++i)
        alt.push_back("[\"Name " + QByteArray::number(i) + "\"]");
    // Both ends, their neighbours and the middle. At 0 and 10000 there is nothing to keep on one
    // side, so two steps do.
    for (const int stelle : {0, 1, 4999, 9999, 10000}) {
        TZeilen neu = alt;
        neu.insert(neu.begin() + stelle, "[\"Neu\"]");
        const TZeilenAenderungen aenderungen = VergleicheZeilen(Ansichten(alt), Ansichten(neu));
        EXPECT_EQ(Angewendet(alt, aenderungen, neu), neu) << stelle;
        EXPECT_LE(aenderungen.size(), 3u) << stelle;
        EXPECT_EQ(NeueZeilen(aenderungen), 1u) << stelle;
    }
}

// Versions after versions: where the last one's rows come from in each earlier one gives the
// changes since that one, whatever happened between.
TEST(ZeilenAenderungen, TheOriginAcrossVersionsGivesTheChangesSinceEachOfThem)
{
    // A fixed seed, so that a failure comes again on the next run.
    QRandomGenerator zufall(7);
    std::vector<TZeilen> versionen{Zeilen("abcdefghijklmnopqrst")};
    std::vector<THerkunft> herkunft; // of the last version's rows, in versionen[i]
    int naechster = 0;
    for (int version = 1; version < 40; ++version) {
        TZeilen neu = versionen.back();
        for (int aenderung = zufall.bounded(1, 4); aenderung > 0; --aenderung) {
            const int art = zufall.bounded(3);
            // One past the last row is allowed for inserting at the end; erasing and rotating
            // clamp it to the last row.
            const int stelle = zufall.bounded(int(neu.size()) + 1);
            if (art == 0 || neu.empty())
                neu.insert(neu.begin() + stelle, "N" + QByteArray::number(naechster++));
            else if (art == 1)
                neu.erase(neu.begin() + std::min(stelle, int(neu.size()) - 1));
            else
                std::rotate(neu.begin(), neu.begin() + std::min(stelle, int(neu.size()) - 1), neu.begin() + neu.size());
        }
        const TZeilenAenderungen schritt = VergleicheZeilen(Ansichten(versionen.back()), Ansichten(neu));
        // First every older origin moves on by this step, then the version just left gets its own,
        // starting from unchanged rows. This must come before neu is pushed, while
        // versionen.back() is still the old version. Afterwards herkunft[i] belongs to
        // versionen[i] for all but the newest.
        for (THerkunft &h : herkunft)
            h = WendeAn(h, schritt);
        herkunft.push_back(WendeAn(Unveraendert(int(versionen.back().size())), schritt));
        versionen.push_back(neu);
        for (std::size_t frueher = 0; frueher + 1 < versionen.size(); ++frueher)
            ASSERT_EQ(Angewendet(versionen[frueher], AenderungenAus(herkunft[frueher]), neu), neu)
                << "version " << version << " since " << frueher;
    }
}
