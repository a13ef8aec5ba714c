/*
 * Checks that Gzip output unpacks to the same text, is really smaller for repetitive input, and is
 * empty when a stop was requested.
 */
#include "web/Gzip.h"

#include <stop_token>

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "tests/web/HttpKlient.h"

namespace {

QByteArray Zufall(qsizetype laenge)
{
    QByteArray daten(laenge, Qt::Uninitialized);
    // A fixed seed gives the same text in each run, so a failure can be repeated.
    QRandomGenerator zufall(42);
    // The string has 26 characters, so bounded(26), 0 to 25, leaves out its terminating zero.
    for (char &c : daten)
        c = char("abcdefghij{}[],\"0123456789"[zufall.bounded(26)]);
    return daten;
}

} // namespace

// Compressed in pieces of 256 KiB: texts below, at and across that size come back whole.
TEST(Gzip, EveryTextComesBackWholeAcrossTheMegabytesItIsCompressedIn)
{
    // 1 << 18 is exactly one piece; one byte more starts a second, and 3000000 bytes take twelve.
    for (const qsizetype laenge : {qsizetype(0), qsizetype(1), qsizetype(1000), qsizetype(1) << 18,
                                   (qsizetype(1) << 18) + 1, qsizetype(3000000)}) {
        const QByteArray text = Zufall(laenge);
        const QByteArray gepackt = Gzip(text);
        EXPECT_EQ(Entpacke(gepackt), text) << laenge;
        EXPECT_EQ(gepackt.left(3), QByteArray("\x1f\x8b\x08", 3)) << "a gzip member";
    }
    EXPECT_EQ(Entpacke(Gzip("Rangliste")), "Rangliste");
    EXPECT_LT(Gzip(QByteArray(100000, 'a')).size(), 1000) << "it compresses";
}

TEST(Gzip, AStopAskedForGivesNothing)
{
    std::stop_source halt;
    halt.request_stop();
    EXPECT_TRUE(Gzip(Zufall(3000000), halt.get_token()).isEmpty());
}
