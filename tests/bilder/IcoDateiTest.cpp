/*
 * Tests the icon writer from two sides: pictures are written and read back through Qt's own
 * reader, and single bytes of the file are checked against the icon layout. The pictures are
 * compared exactly, in the same pixel format on both sides. Unusable pictures must give an empty
 * result.
 */
#include "bilder/IcoDatei.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <gmock/gmock.h>

namespace {

// A picture whose every corner differs, half transparent in one: a row or a colour channel in the
// wrong order, or a lost alpha, shows in the picture read back.
QImage Bild(int seite)
{
    QImage bild(seite, seite, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    const int h = seite / 2;
    maler.fillRect(0, 0, h, h, QColor(255, 0, 0));
    maler.fillRect(h, 0, seite - h, h, QColor(0, 255, 0));
    maler.fillRect(0, h, h, seite - h, QColor(0, 0, 255, 128));
    return bild;
}

// What Qt's own icon reader, which knows nothing of the writer, makes of the file.
QList<QImage> GelesenVonQt(const QByteArray &datei)
{
    QBuffer puffer;
    puffer.setData(datei);
    QImageReader leser(&puffer, "ico");
    QList<QImage> bilder;
    for (int i = 0; i < leser.imageCount(); ++i) {
        // Stopping early leaves the list short, which the caller notices by its size.
        if (!leser.jumpToImage(i))
            break;
        bilder.append(leser.read().convertToFormat(QImage::Format_ARGB32));
    }
    return bilder;
}

TEST(IcoDatei, EverySizeReadsBackAsItWasDrawn)
{
    const QList<int> seiten{16, 24, 32, 48, 256};
    QList<QImage> bilder;
    for (int seite : seiten)
        bilder.append(Bild(seite));
    const QByteArray datei = IcoDatei(bilder);
    ASSERT_FALSE(datei.isEmpty());
    // Three little-endian 16-bit numbers: 0, the type 1 and the count 5. The length is given
    // because the literal contains zero bytes.
    EXPECT_EQ(datei.left(6), QByteArray("\0\0\1\0\5\0", 6)) << "an icon file of five pictures";

    const QList<QImage> gelesen = GelesenVonQt(datei);
    ASSERT_EQ(gelesen.size(), seiten.size());
    for (qsizetype i = 0; i < seiten.size(); ++i) {
        SCOPED_TRACE(seiten[i]);
        ASSERT_EQ(gelesen[i].size(), QSize(seiten[i], seiten[i]));
        EXPECT_EQ(gelesen[i], bilder[i]);
    }
}

TEST(IcoDatei, ThePictureOf256PixelsIsAPngAndTheSmallerOnesAreBitmaps)
{
    const QByteArray datei = IcoDatei({Bild(32), Bild(256)});
    const auto versatz = [&](int eintrag) {
        // The header takes 6 bytes and each entry 16, with the picture's offset at byte 12 of the
        // entry: 18 for the first, 34 for the second.
        const char *feld = datei.constData() + 6 + 16 * eintrag + 12;
        return int(quint8(feld[0]) | quint8(feld[1]) << 8 | quint8(feld[2]) << 16);
    };
    EXPECT_EQ(datei.mid(versatz(0), 4), QByteArray("\x28\0\0\0", 4)) << "a bitmap header of 40 bytes";
    EXPECT_EQ(datei.mid(versatz(1), 8), QByteArray("\x89PNG\r\n\x1A\n"));
    EXPECT_EQ(quint8(datei[6 + 16]), 0) << "256 is written as 0";
}

TEST(IcoDatei, PicturesThatNoIconHoldsGiveNoFile)
{
    // Empty, not square, and too large. The good picture in front shows that the whole file is
    // refused, not just the bad picture left out.
    for (const QImage &bild : {QImage(), QImage(16, 8, QImage::Format_ARGB32), Bild(512)}) {
        SCOPED_TRACE(bild.width());
        EXPECT_TRUE(IcoDatei({Bild(16), bild}).isEmpty());
    }
}

} // namespace
