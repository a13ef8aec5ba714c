/*
 * Checks the loading of a language table, whose entries are the lines of a file chosen by a
 * language code. Most tests write files of numbered lines into a temporary working directory, load
 * them and compare entries by line number, so a shifted or mixed-up line shows in the text itself.
 * Entries run from 1 to sprach_tabelle_laenge, and those without a line in the file must be empty,
 * also after an earlier load had filled them.
 */
#include "settings/SprachTabelle.h"

#include <QString>

#include <gtest/gtest.h>

#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"

namespace {

// Line k of a numbered test file reads "<kennung> k".
QByteArray NummerierteZeilen(const char *kennung, int anzahl)
{
    QByteArray inhalt;
    for (int k = 1; k <= anzahl; ++k)
        inhalt += QByteArray(kennung) + ' ' + QByteArray::number(k) + "\r\n";
    return inhalt;
}

// Gives the text expected for line k of NummerierteZeilen, without the line end, which must not
// reach the table.
QString NummerierteZeile(const char *kennung, int k)
{
    return QString::fromLatin1(kennung) + u' ' + QString::number(k);
}

// Each test gets its own instance, so it starts with an empty directory and a table that has
// loaded nothing.
class SprachTabelle : public ::testing::Test
{
protected:
    // The three files differ in their first word, so an entry reveals which file it came from.
    // There is none for English, which reads the German one.
    void SchreibeAlleSprachen() const
    {
        verzeichnis.Schreibe("SPRACH_TABELLE.DEU", NummerierteZeilen("deutsch", 600));
        verzeichnis.Schreibe("SPRACH_TABELLE.FRA", NummerierteZeilen("francais", 600));
        verzeichnis.Schreibe("SPRACH_TABELLE.ITA", NummerierteZeilen("italiano", 600));
    }

    // The upper bound is inclusive because the entries count from 1, so the last one is
    // FeldText[sprach_tabelle_laenge].
    void ErwarteLeerAb(int erste) const
    {
        for (int k = erste; k <= sprach_tabelle_laenge; ++k)
            EXPECT_EQ(tabelle.FeldText[k], QString()) << "Zeile " << k;
    }

    TArbeitsVerzeichnis verzeichnis;
    TSprachTabelle tabelle;
};

TEST_F(SprachTabelle, ANewTableIsEnglishAndEmpty)
{
    EXPECT_EQ(tabelle.akt_sprache, sprache_englisch);
    ErwarteLeerAb(1);
}

struct TSprachFall
{
    // Held as int because the cases include codes such as 7 and 255 that have no named language
    // here.
    int code;
    const char *kennung;
};

void PrintTo(const TSprachFall &fall, std::ostream *aus)
{
    *aus << "Code " << fall.code;
}

// The fixture already derives from testing::Test, so only the parameter interface is added.
// Deriving from TestWithParam would bring in a second Test base.
class SprachTabelleWahl : public SprachTabelle, public ::testing::WithParamInterface<TSprachFall>
{
};

TEST_P(SprachTabelleWahl, TheCodeChoosesTheFile)
{
    SchreibeAlleSprachen();
    const auto sprache = static_cast<e_sprache>(GetParam().code);
    tabelle.LadeSprachTabelle(sprache);
    // The table keeps the code it was asked for even when it falls back to the German file: after
    // code 7 it still holds 7.
    EXPECT_EQ(tabelle.akt_sprache, sprache);
    // The first and last line frame the table, and the four between them are the lines that hold
    // column titles in a later test.
    for (int k : {1, 354, 355, 370, 371, 600})
        EXPECT_EQ(tabelle.FeldText[k], NummerierteZeile(GetParam().kennung, k)) << "Zeile " << k;
}

// English and the codes 4, 7 and 255 all end at the German file. Only French and Italian have
// files of their own besides German.
INSTANTIATE_TEST_SUITE_P(Sprachen, SprachTabelleWahl,
                         ::testing::Values(TSprachFall{sprache_englisch, "deutsch"},
                                           TSprachFall{sprache_deutsch, "deutsch"},
                                           TSprachFall{sprache_franzoesisch, "francais"},
                                           TSprachFall{sprache_italienisch, "italiano"}, TSprachFall{4, "deutsch"},
                                           TSprachFall{7, "deutsch"}, TSprachFall{255, "deutsch"}));

TEST_F(SprachTabelle, LinesAfterThe600thAreDropped)
{
    verzeichnis.Schreibe("SPRACH_TABELLE.DEU", NummerierteZeilen("deutsch", 700));
    tabelle.LadeSprachTabelle(sprache_deutsch);
    // ASSERT stops at the first wrong line. With EXPECT, one shifted line would report a failure
    // for every line after it.
    for (int k = 1; k <= sprach_tabelle_laenge; ++k)
        ASSERT_EQ(tabelle.FeldText[k], NummerierteZeile("deutsch", k)) << "Zeile " << k;
}

TEST_F(SprachTabelle, AShortFileLeavesTheLastLinesEmpty)
{
    // 360 lines end between the checked entries: 354 and 360 are filled, 370 and 371 are not.
    verzeichnis.Schreibe("SPRACH_TABELLE.DEU", NummerierteZeilen("deutsch", 360));
    tabelle.LadeSprachTabelle(sprache_deutsch);
    EXPECT_EQ(tabelle.FeldText[354], NummerierteZeile("deutsch", 354));
    EXPECT_EQ(tabelle.FeldText[360], NummerierteZeile("deutsch", 360));
    EXPECT_EQ(tabelle.FeldText[370], QString());
    EXPECT_EQ(tabelle.FeldText[371], QString());
    ErwarteLeerAb(361);
}

TEST_F(SprachTabelle, AMissingFileLeavesEverythingEmpty)
{
    // No file has been written, so loading must neither fail loudly nor keep the old language
    // code.
    tabelle.LadeSprachTabelle(sprache_franzoesisch);
    EXPECT_EQ(tabelle.akt_sprache, sprache_franzoesisch);
    ErwarteLeerAb(1);
}

TEST_F(SprachTabelle, LoadingAgainEmptiesTheOldLines)
{
    SchreibeAlleSprachen();
    // This replaces the 600 French lines with two, so entries 3 to 600 can only be empty if the
    // second load clears what the first one left.
    verzeichnis.Schreibe("SPRACH_TABELLE.FRA", "Nom\r\nPr\xE9nom\r\n");
    tabelle.LadeSprachTabelle(sprache_deutsch);
    // Makes sure the table was full before the second load, since otherwise the check for emptied
    // entries would prove nothing.
    ASSERT_EQ(tabelle.FeldText[600], NummerierteZeile("deutsch", 600));

    tabelle.LadeSprachTabelle(sprache_franzoesisch);
    EXPECT_EQ(tabelle.FeldText[1], "Nom");
    EXPECT_EQ(tabelle.FeldText[2], QStringLiteral("Prénom"));
    ErwarteLeerAb(3);
}

TEST_F(SprachTabelle, LoadingAgainWithoutAFileEmptiesTheOldLines)
{
    verzeichnis.Schreibe("SPRACH_TABELLE.DEU", NummerierteZeilen("deutsch", 600));
    tabelle.LadeSprachTabelle(sprache_deutsch);
    ASSERT_EQ(tabelle.FeldText[1], NummerierteZeile("deutsch", 1));

    // The Italian file is missing here, so the German lines must go although there is nothing to
    // put in their place.
    tabelle.LadeSprachTabelle(sprache_italienisch);
    EXPECT_EQ(tabelle.akt_sprache, sprache_italienisch);
    ErwarteLeerAb(1);
}

TEST_F(SprachTabelle, ColumnTitlesKeepTheirAnsiLetters)
{
    QByteArray inhalt;
    // Only four of the 400 lines carry text. The others consist of a line end alone, so the titles
    // land on their numbers only if empty lines are counted.
    for (int k = 1; k <= 400; ++k) {
        switch (k) {
        case 354:
            inhalt += "Nom";
            break;
        case 355:
            // The bytes are Windows-1252: E9 is é, E0 is à, FC is ü and 80 is the euro sign.
            inhalt += "Pr\xE9nom";
            break;
        case 370:
            inhalt += "Localit\xE9 \xE0 M\xFCnster";
            break;
        case 371:
            inhalt += "Soci\xE9t\xE9 \x80";
            break;
        default:
            break;
        }
        inhalt += "\r\n";
    }
    verzeichnis.Schreibe("SPRACH_TABELLE.FRA", inhalt);
    tabelle.LadeSprachTabelle(sprache_franzoesisch);
    EXPECT_EQ(tabelle.FeldText[354], "Nom");
    EXPECT_EQ(tabelle.FeldText[355], QStringLiteral("Prénom"));
    EXPECT_EQ(tabelle.FeldText[370], QStringLiteral("Localité à Münster"));
    EXPECT_EQ(tabelle.FeldText[371], QStringLiteral("Société €"));
    EXPECT_EQ(tabelle.FeldText[353], QString());
}

TEST_F(SprachTabelle, ACtrlZAtTheStartOfALineEndsTheFile)
{
    verzeichnis.Schreibe("SPRACH_TABELLE.DEU", NummerierteZeilen("deutsch", 2) + "\x1A" + NummerierteZeilen("x", 600));
    tabelle.LadeSprachTabelle(sprache_deutsch);
    EXPECT_EQ(tabelle.FeldText[2], NummerierteZeile("deutsch", 2));
    ErwarteLeerAb(3);
}

TEST_F(SprachTabelle, EmptyLinesCount)
{
    // The empty second line takes up entry 2, so "drei" belongs in entry 3 and does not move up.
    verzeichnis.Schreibe("SPRACH_TABELLE.DEU", "eins\n\ndrei\n");
    tabelle.LadeSprachTabelle(sprache_deutsch);
    EXPECT_EQ(tabelle.FeldText[1], "eins");
    EXPECT_EQ(tabelle.FeldText[2], QString());
    EXPECT_EQ(tabelle.FeldText[3], "drei");
    ErwarteLeerAb(4);
}

} // namespace
