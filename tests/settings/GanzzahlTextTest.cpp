/*
 * Checks the conversion of text to a signed 32-bit integer with one table of texts and expected
 * results. Each row runs through two tests: one compares GanzzahlWert with the expected optional,
 * the other works out from the same row what GanzzahlWertOder must return for several defaults.
 * The rows are grouped into decimal, hexadecimal and refused texts, and a row added to any group
 * is checked against both functions.
 */
#include "settings/GanzzahlText.h"

#include <limits>

#include <QString>

#include <gtest/gtest.h>

#include "tests/support/QStringDrucken.h"

namespace {

constexpr qint32 kleinste = std::numeric_limits<qint32>::min();
constexpr qint32 groesste = std::numeric_limits<qint32>::max();

struct TGanzzahlFall
{
    QString text;
    // std::nullopt stands for a text that must be refused, which keeps it apart from a converted 0
    // as in "-0" or "$0".
    std::optional<qint32> wert;
};

// GoogleTest finds this overload through the argument's namespace and names a failing row by its
// text.
void PrintTo(const TGanzzahlFall &fall, std::ostream *aus)
{
    PrintTo(fall.text, aus);
}

class GanzzahlText : public ::testing::TestWithParam<TGanzzahlFall>
{
};

TEST_P(GanzzahlText, ConvertsTheTextOrRefusesIt)
{
    EXPECT_EQ(GanzzahlWert(GetParam().text), GetParam().wert);
}

TEST_P(GanzzahlText, GivesTheDefaultForTextThatIsNoInteger)
{
    // "abc" must give -1, 22 and 9999 in turn, while "12" must give 12 all three times, so a
    // default can neither be lost nor replace a good value.
    for (const qint32 standard : {-1, 22, 9999}) {
        const qint32 erwartet = GetParam().wert.value_or(standard);
        EXPECT_EQ(GanzzahlWertOder(GetParam().text, standard), erwartet) << "standard " << standard;
    }
}

INSTANTIATE_TEST_SUITE_P(Dezimal, GanzzahlText,
                         ::testing::Values(TGanzzahlFall{"12", 12}, TGanzzahlFall{" 12", 12},
                                           TGanzzahlFall{"     12", 12}, TGanzzahlFall{"+5", 5},
                                           TGanzzahlFall{"-7", -7}, TGanzzahlFall{"  -7", -7}, TGanzzahlFall{"0", 0},
                                           TGanzzahlFall{"-0", 0}, TGanzzahlFall{"00012", 12},
                                           TGanzzahlFall{"9999", 9999}, TGanzzahlFall{"2147483647", groesste},
                                           TGanzzahlFall{"-2147483648", kleinste},
                                           TGanzzahlFall{"0000000000002147483647", groesste}));

// The sign stands before the prefix, and $ and 0x mean the same: "-$1F" is -(1 * 16 + 15) = -31.
// The lower limit is reached only with a sign, as -$80000000.
INSTANTIATE_TEST_SUITE_P(Hexadezimal, GanzzahlText,
                         ::testing::Values(TGanzzahlFall{"$1F", 31}, TGanzzahlFall{"$1f", 31},
                                           TGanzzahlFall{"0x1f", 31}, TGanzzahlFall{"0X1F", 31},
                                           TGanzzahlFall{" $10", 16}, TGanzzahlFall{"-$1F", -31},
                                           TGanzzahlFall{"+0x10", 16}, TGanzzahlFall{"-0x10", -16},
                                           TGanzzahlFall{"$0", 0}, TGanzzahlFall{"0x00000000001F", 31},
                                           TGanzzahlFall{"$7FFFFFFF", groesste}, TGanzzahlFall{"-$80000000", kleinste},
                                           TGanzzahlFall{"0xabcdef", 0xabcdef}));

// Leading spaces are allowed elsewhere, but trailing spaces, tabs and a no-break space are refused
// here, as are digits outside ASCII. Hexadecimal text is not wrapped into the sign bit: $80000000
// is 2147483648, one above the maximum, and $FFFFFFFF does not become -1.
INSTANTIATE_TEST_SUITE_P(
    KeineZahl, GanzzahlText,
    ::testing::Values(
        TGanzzahlFall{"", std::nullopt}, TGanzzahlFall{" ", std::nullopt}, TGanzzahlFall{"12 ", std::nullopt},
        TGanzzahlFall{" 12 ", std::nullopt}, TGanzzahlFall{"abc", std::nullopt}, TGanzzahlFall{"300m", std::nullopt},
        TGanzzahlFall{"1,5", std::nullopt}, TGanzzahlFall{"1.5", std::nullopt}, TGanzzahlFall{"1e3", std::nullopt},
        TGanzzahlFall{"1 2", std::nullopt}, TGanzzahlFall{"+", std::nullopt}, TGanzzahlFall{"-", std::nullopt},
        TGanzzahlFall{"- 7", std::nullopt}, TGanzzahlFall{"+-7", std::nullopt}, TGanzzahlFall{"--7", std::nullopt},
        TGanzzahlFall{"\t5", std::nullopt}, TGanzzahlFall{"5\t", std::nullopt},
        TGanzzahlFall{"2147483648", std::nullopt}, TGanzzahlFall{"-2147483649", std::nullopt},
        TGanzzahlFall{"99999999999999999999", std::nullopt}, TGanzzahlFall{"$", std::nullopt},
        TGanzzahlFall{"0x", std::nullopt}, TGanzzahlFall{"-$", std::nullopt}, TGanzzahlFall{"$ 1F", std::nullopt},
        TGanzzahlFall{"$-1", std::nullopt}, TGanzzahlFall{"0x-1", std::nullopt}, TGanzzahlFall{"0x1G", std::nullopt},
        TGanzzahlFall{"x1F", std::nullopt}, TGanzzahlFall{"1F", std::nullopt}, TGanzzahlFall{"$$1", std::nullopt},
        TGanzzahlFall{"$80000000", std::nullopt}, TGanzzahlFall{"$FFFFFFFF", std::nullopt},
        TGanzzahlFall{"-$80000001", std::nullopt}, TGanzzahlFall{"0x100000000", std::nullopt},
        TGanzzahlFall{QStringLiteral("\u0663"), std::nullopt}, TGanzzahlFall{QStringLiteral("\uFF11"), std::nullopt},
        TGanzzahlFall{QStringLiteral("\u00A012"), std::nullopt}, TGanzzahlFall{QString("1") + QChar(0), std::nullopt}));

} // namespace
