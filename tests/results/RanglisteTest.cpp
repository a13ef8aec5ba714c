#include <gtest/gtest.h>

#include <QStringDecoder>

#include "results/Rangliste.h"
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
        rangliste.fuegeWertAn(QStringView(werte.back()));
    }
    rangliste.abschliessen();
    ASSERT_EQ(rangliste.zeilenAnzahl(), int(laengen.size()));
    for (int zeile = 0; zeile < rangliste.zeilenAnzahl(); ++zeile)
        EXPECT_TRUE(rangliste.wert(zeile, 0) == werte[zeile]) << "row " << zeile << ": " << rangliste.wert(zeile, 0).size()
                                                               << " characters instead of " << werte[zeile].size();
}

TEST(Rangliste, AValueLongerThanABlockKeepsItsStartAndTheNextDecodesWhole)
{
    TRangliste rangliste = EineSpalte();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // "é" is two bytes: the cut must not leave half of one to the decoder.
    const QByteArray lang = QByteArray(block - 9, 'x') + QByteArray("\xc3\xa9").repeated(20);
    rangliste.fuegeWertAn(utf8, lang);
    rangliste.fuegeWertAn(utf8, QByteArray("Z\xc3\xbcrich"));
    rangliste.fuegeWertAn(QLatin1StringView(QByteArray(block + 5, 'y')));
    rangliste.abschliessen();
    ASSERT_EQ(rangliste.zeilenAnzahl(), 3);
    const QStringView erster = rangliste.wert(0, 0);
    EXPECT_LE(erster.size(), block);
    EXPECT_TRUE(erster.startsWith(QString(block - 9, u'x')));
    EXPECT_EQ(rangliste.wert(1, 0).toString(), QStringLiteral("Zürich"));
    EXPECT_EQ(rangliste.wert(2, 0).size(), block);
}
