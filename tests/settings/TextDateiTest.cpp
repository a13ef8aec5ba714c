/*
 * Checks the reading of text files by line and by word, byte for byte where line ends, control
 * bytes and encoding matter. Two tables of contents drive most of it: one lists the lines a
 * content splits into, the other the first word and the lines left after it. Each case writes its
 * bytes into a temporary working directory, opens the file by its bare name and reads it to the
 * end. The remaining tests cover files that cannot be opened, very long lines and the decoding.
 */
#include "settings/TextDatei.h"

#include <string_view>
#include <vector>

#include <QDir>
#include <QStringList>

#include <gmock/gmock.h>

#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"

namespace {

using namespace std::string_view_literals;
using ::testing::ElementsAreArray;

// The length is passed along because a content may hold a NUL byte, at which a conversion from a
// plain char pointer would stop.
QByteArray Bytes(std::string_view inhalt)
{
    return QByteArray(inhalt.data(), qsizetype(inhalt.size()));
}

// Reads on from the current position, so after LiesWort it returns just the lines that are left.
// It asks IstZuEnde before each read, because LiesZeile gives the same empty string for an empty
// line and for the end.
QStringList AlleZeilen(TTextDatei &datei)
{
    QStringList zeilen;
    while (!datei.IstZuEnde())
        zeilen << datei.LiesZeile();
    return zeilen;
}

struct TZeilenFall
{
    // Becomes part of the test's name, so it must be unique within its table and consist of ASCII
    // letters, digits and underscores.
    const char *name;
    // A view, not a copy: it has to point at a string literal, which lives as long as the program.
    // The sv suffix keeps the full length even with a NUL inside.
    std::string_view inhalt;
    std::vector<QString> zeilen;
};

// Prints the name only, since the content may hold control bytes that would garble the output.
void PrintTo(const TZeilenFall &fall, std::ostream *aus)
{
    *aus << fall.name;
}

class TextDateiZeilen : public ::testing::TestWithParam<TZeilenFall>
{
protected:
    TArbeitsVerzeichnis verzeichnis;
};

TEST_P(TextDateiZeilen, ReadsTheLinesOfTheContent)
{
    verzeichnis.Schreibe("DATEI.TXT", Bytes(GetParam().inhalt));
    TTextDatei datei("DATEI.TXT");
    ASSERT_TRUE(datei.IstOffen());
    EXPECT_THAT(AlleZeilen(datei), ElementsAreArray(GetParam().zeilen));
    EXPECT_TRUE(datei.IstZuEnde());
    // A read past the end gives an empty string and leaves the file at its end, so a caller that
    // reads too far does no harm to the state.
    EXPECT_EQ(datei.LiesZeile(), QString());
    EXPECT_TRUE(datei.IstZuEnde());
}

// Only LF ends a line, and a CR is dropped wherever it stands: "ei\rns\nzwei" gives "eins" and
// "zwei". A last line without a line end still counts, and a lone CR makes one empty line, while
// an empty file has none. Ctrl-Z (1A) ends the file only as the first byte of a line; further in,
// it is text. Some literals are split after \x1A because a following hex digit, such as the e of
// "eins", would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Zeilenenden, TextDateiZeilen,
    ::testing::Values(TZeilenFall{"leer", ""sv, {}}, TZeilenFall{"lf", "eins\nzwei\n"sv, {"eins", "zwei"}},
                      TZeilenFall{"crlf", "eins\r\nzwei\r\n"sv, {"eins", "zwei"}},
                      TZeilenFall{"gemischt", "eins\r\nzwei\ndrei\r\n"sv, {"eins", "zwei", "drei"}},
                      TZeilenFall{"ohne_letztes_zeilenende", "eins\nzwei"sv, {"eins", "zwei"}},
                      TZeilenFall{"cr_als_letztes_byte", "eins\nzwei\r"sv, {"eins", "zwei"}},
                      TZeilenFall{"nur_cr", "\r"sv, {""}}, TZeilenFall{"nur_lf", "\n"sv, {""}},
                      TZeilenFall{"leere_zeilen", "\n\r\n\nvier"sv, {"", "", "", "vier"}},
                      TZeilenFall{"cr_in_der_zeile", "ei\rns\nzwei"sv, {"eins", "zwei"}},
                      TZeilenFall{"cr_vor_crlf", "eins\r\r\nzwei"sv, {"eins", "zwei"}},
                      TZeilenFall{"cr_am_zeilenanfang", "\reins\n"sv, {"eins"}},
                      TZeilenFall{"ctrl_z_als_erstes_byte",
                                  "\x1A"
                                  "eins\n"sv,
                                  {}},
                      TZeilenFall{"ctrl_z_am_zeilenanfang",
                                  "eins\n\x1A"
                                  "zwei\ndrei\n"sv,
                                  {"eins"}},
                      TZeilenFall{"ctrl_z_nach_crlf", "eins\r\n\x1A"sv, {"eins"}},
                      TZeilenFall{"ctrl_z_in_der_zeile", "ei\x1Ans\nzwei"sv, {"ei\x1Ans", "zwei"}},
                      TZeilenFall{"ctrl_z_am_zeilenende", "eins\x1A\nzwei"sv, {"eins\x1A", "zwei"}},
                      TZeilenFall{"nul_byte_ist_text", "ei\0ns\n"sv, {QString("ei") + QChar(0) + "ns"}},
                      TZeilenFall{"leerzeichen_bleiben", "  eins \t\n"sv, {"  eins \t"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextDatei, AMissingFileIsNotOpenAndEmpty)
{
    TArbeitsVerzeichnis verzeichnis;
    TTextDatei datei("FEHLT.TXT");
    EXPECT_FALSE(datei.IstOffen());
    EXPECT_TRUE(datei.IstZuEnde());
    // Both reads are allowed on a file that is not open, and give empty strings.
    EXPECT_EQ(datei.LiesZeile(), QString());
    EXPECT_EQ(datei.LiesWort(), QString());
}

TEST(TextDatei, AFolderIsNotOpen)
{
    TArbeitsVerzeichnis verzeichnis;
    // A folder exists under the name, so existence alone must not count as open.
    ASSERT_TRUE(QDir(verzeichnis.Pfad()).mkdir("ORDNER"));
    TTextDatei datei("ORDNER");
    EXPECT_FALSE(datei.IstOffen());
    EXPECT_TRUE(datei.IstZuEnde());
}

TEST(TextDatei, AnEmptyFileIsOpen)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe("LEER.TXT", {});
    TTextDatei datei("LEER.TXT");
    // IstOffen is what tells an empty file from a missing one, as both are at their end at once.
    EXPECT_TRUE(datei.IstOffen());
    EXPECT_TRUE(datei.IstZuEnde());
}

TEST(TextDatei, ReadsTheFileInTheWorkingDirectory)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe("HIER.TXT", "hier\n");
    TTextDatei datei("HIER.TXT");
    EXPECT_EQ(datei.LiesZeile(), "hier");
}

TEST(TextDatei, ALongLineIsReadWhole)
{
    TArbeitsVerzeichnis verzeichnis;
    // One mebibyte (1 << 20 bytes) in a single line, followed by a short one that shows reading
    // continues at the right place.
    const QByteArray lang(1 << 20, 'x');
    verzeichnis.Schreibe("LANG.TXT", lang + "\r\nende");
    TTextDatei datei("LANG.TXT");
    EXPECT_EQ(datei.LiesZeile(), QString(1 << 20, u'x'));
    EXPECT_EQ(datei.LiesZeile(), "ende");
    EXPECT_TRUE(datei.IstZuEnde());
}

TEST(TextDatei, BytesAreWindows1252)
{
    TArbeitsVerzeichnis verzeichnis;
    // 80 and 9C tell Windows-1252 from Latin-1: here they are € and œ, in Latin-1 control
    // characters.
    verzeichnis.Schreibe("ANSI.TXT", "Pr\xE9nom \xE0 M\xFCnchen \x80 \x9C \xDF\n\xE9\xE0\xFC\x80");
    TTextDatei datei("ANSI.TXT");
    EXPECT_EQ(datei.LiesZeile(), QStringLiteral("Prénom à München € œ ß"));
    EXPECT_EQ(datei.LiesZeile(), QStringLiteral("éàü€"));
}

TEST(TextDatei, AByteOrderMarkIsText)
{
    TArbeitsVerzeichnis verzeichnis;
    // The bytes of a UTF-8 file are still decoded one by one: the mark EF BB BF becomes the three
    // characters "ï»¿", and C3 A9 becomes "Ã©" instead of é.
    verzeichnis.Schreibe("BOM.TXT",
                         "\xEF\xBB\xBF"
                         "eins\nPr\xC3\xA9nom");
    TTextDatei datei("BOM.TXT");
    EXPECT_EQ(datei.LiesZeile(), QStringLiteral("ï»¿eins"));
    EXPECT_EQ(datei.LiesZeile(), QStringLiteral("PrÃ©nom"));
}

struct TWortFall
{
    const char *name;
    std::string_view inhalt;
    QString wort;
    // The lines that must still follow after LiesWort. The rest of the word's own line is not
    // among them.
    std::vector<QString> restZeilen;
};

void PrintTo(const TWortFall &fall, std::ostream *aus)
{
    *aus << fall.name;
}

class TextDateiWort : public ::testing::TestWithParam<TWortFall>
{
protected:
    TArbeitsVerzeichnis verzeichnis;
};

// Reading the remaining lines after the word shows where LiesWort stopped, which its return value
// alone would not.
TEST_P(TextDateiWort, ReadsAWordAndSkipsTheRestOfTheLine)
{
    verzeichnis.Schreibe("WORT.TXT", Bytes(GetParam().inhalt));
    TTextDatei datei("WORT.TXT");
    EXPECT_EQ(datei.LiesWort(), GetParam().wort);
    EXPECT_THAT(AlleZeilen(datei), ElementsAreArray(GetParam().restZeilen));
}

// Spaces, control bytes and line ends before the word are skipped, even across several lines. The
// word then ends at the next such byte or after 32 bytes, and the rest of its line is dropped: of
// the 34 digits ending in 299, the first 32 are the word and "99" is lost. Ctrl-Z before the word
// ends the file wherever it stands in the blank space, unlike in LiesZeile, where only the start
// of a line counts. After the word it merely belongs to the dropped rest.
INSTANTIATE_TEST_SUITE_P(
    ErstesWort, TextDateiWort,
    ::testing::Values(TWortFall{"leer", ""sv, "", {}}, TWortFall{"nur_ein_wort", "2"sv, "2", {}},
                      TWortFall{"wort_bis_lf", "12\nzwei\ndrei"sv, "12", {"zwei", "drei"}},
                      TWortFall{"wort_bis_crlf", "12\r\nzwei"sv, "12", {"zwei"}},
                      TWortFall{"wort_bis_letztem_cr", "12\r"sv, "12", {}},
                      TWortFall{"rest_der_zeile_faellt_weg", "1 Deutsch\nzwei"sv, "1", {"zwei"}},
                      TWortFall{"wort_endet_an_tab", "7\tacht\nzwei"sv, "7", {"zwei"}},
                      TWortFall{"wort_endet_an_steuerbyte",
                                "7\x01"
                                "acht\nzwei"sv,
                                "7",
                                {"zwei"}},
                      TWortFall{"leerzeilen_davor", "\r\n\n  \t\r\n 1 Deutsch\r\nzwei\r\n"sv, "1", {"zwei"}},
                      TWortFall{"steuerbytes_davor",
                                "\x01\x1F\x02"
                                "5\nzwei"sv,
                                "5",
                                {"zwei"}},
                      TWortFall{"nur_leerraum", "  \r\n\t\n\n"sv, "", {}},
                      TWortFall{"kein_zahlwort", "300m x\nzwei"sv, "300m", {"zwei"}},
                      TWortFall{"ansi_bytes", "z\xE9ro\nzwei"sv, QStringLiteral("zéro"), {"zwei"}},
                      TWortFall{"wort_hat_hoechstens_32_bytes",
                                "0000000000000000000000000000000299\nzwei"sv,
                                "00000000000000000000000000000002",
                                {"zwei"}},
                      TWortFall{"wort_von_32_bytes",
                                "00000000000000000000000000000002\nzwei"sv,
                                "00000000000000000000000000000002",
                                {"zwei"}},
                      TWortFall{"ctrl_z_als_erstes_byte",
                                "\x1A"
                                "5\nzwei"sv,
                                "",
                                {}},
                      TWortFall{"ctrl_z_am_anfang_einer_leerzeile",
                                "\r\n\x1A"
                                "5\nzwei"sv,
                                "",
                                {}},
                      TWortFall{"ctrl_z_im_leerraum", "  \x1A 5\nzwei"sv, "", {}},
                      TWortFall{"ctrl_z_nach_dem_wort_ist_zeilenrest",
                                "5\x1A"
                                "6\nzwei"sv,
                                "5",
                                {"zwei"}},
                      TWortFall{"ctrl_z_im_zeilenrest", "5 \x1A\nzwei"sv, "5", {"zwei"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
