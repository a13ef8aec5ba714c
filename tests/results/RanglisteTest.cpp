#include "results/Rangliste.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include "tests/support/QStringDrucken.h"

namespace {

constexpr qsizetype block = TRangliste::blockZeichen;

TRangliste EineSpalte()
{
    return TRangliste(QStringList{QStringLiteral("NAME")});
}

} // namespace

// Values fill blocks of one size; one that does not fit the rest of a block starts the next.
TEST(Rangliste, EveryValueReadsBackAsFilledAcrossTheBlocks)
{
    // Lengths that end a block exactly, leave it short by one, overrun it, and empty ones at the edges.
    const std::vector<qsizetype> laengen{block - 10, 10, 0, 0, 5, block - 6, 2, block, 0, block - 1, 1, 0, 3};
    TRangliste rangliste = EineSpalte();
    QStringList werte;
    for (std::size_t i = 0; i < laengen.size(); ++i) {
        werte.append(QString(laengen[i], QChar(u'a' + int(i))));
        rangliste.FuegeWertAn(QStringView(werte.back()));
    }
    rangliste.SchliesseAb();
    ASSERT_EQ(rangliste.ZeilenAnzahl(), int(laengen.size()));
    for (int zeile = 0; zeile < rangliste.ZeilenAnzahl(); ++zeile)
        EXPECT_TRUE(rangliste.Wert(zeile, 0) == werte[zeile])
            << "row " << zeile << ": " << rangliste.Wert(zeile, 0).size() << " characters instead of "
            << werte[zeile].size();
}

TEST(Rangliste, AValueLongerThanABlockKeepsItsStartAndTheNextDecodesWhole)
{
    TRangliste rangliste = EineSpalte();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // "é" is two bytes: the cut must not leave half of one to the decoder.
    const QByteArray lang = QByteArray(block - 9, 'x') + QByteArray("\xc3\xa9").repeated(20);
    rangliste.FuegeWertAn(utf8, lang);
    rangliste.FuegeWertAn(utf8, QByteArray("Z\xc3\xbcrich"));
    rangliste.FuegeWertAn(QLatin1StringView(QByteArray(block + 5, 'y')));
    rangliste.SchliesseAb();
    ASSERT_EQ(rangliste.ZeilenAnzahl(), 3);
    const QStringView erster = rangliste.Wert(0, 0);
    EXPECT_LE(erster.size(), block);
    EXPECT_TRUE(erster.startsWith(QString(block - 9, u'x')));
    EXPECT_EQ(rangliste.Wert(1, 0).toString(), QStringLiteral("Zürich"));
    EXPECT_EQ(rangliste.Wert(2, 0).size(), block);
}
