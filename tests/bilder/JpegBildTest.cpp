/*
 * Tests how JPEG pictures are loaded, decoded, scaled down and drawn, using files encoded on the
 * spot and in part damaged on purpose. Loading reads only the header; the first draw decodes,
 * keeps a picture no larger than its target, and later draws reuse that. The drawing tests go
 * through a helper that catches the error as text, so picture and error can be checked together.
 * Colours are compared approximately, since JPEG is lossy.
 */
#include "bilder/JpegBild.h"

#include <array>
#include <string>

#include <QPainter>

#include <gmock/gmock.h>

#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/JpegSchreiber.h"

namespace {

const QColor weiss(255, 255, 255);
// In the order top left, top right, bottom left, bottom right, as ViertelFarben returns them.
// White equals the untouched ground, so the other three show that something was drawn.
const std::array<QColor, 4> vierFarben{testRot, testGruen, testBlau, weiss};

// One draw of a picture into a white image, as the sponsor area does it, with the error it
// reported if any.
struct TZeichnung
{
    QImage bild;
    // Empty if nothing was thrown. The image is valid either way and shows what had been drawn
    // until then.
    std::string fehler;
};

TZeichnung Zeichne(TJpegBild &jpeg, QSize groesse, qreal pixelVerhaeltnis = 1)
{
    // The size is in logical pixels, the image in device pixels: 100 x 50 at a ratio of 2 gives an
    // image of 200 x 100, while the target rectangle stays 100 x 50.
    TZeichnung z{QImage(groesse * pixelVerhaeltnis, QImage::Format_RGB32), {}};
    // Has to be set before the painter is opened, which takes its scale from the image.
    z.bild.setDevicePixelRatio(pixelVerhaeltnis);
    z.bild.fill(Qt::white);
    QPainter maler(&z.bild);
    try {
        jpeg.Zeichne(maler, QRect(QPoint(0, 0), groesse));
    } catch (const std::runtime_error &fehler) {
        z.fehler = fehler.what();
    }
    return z;
}

// The middle of each quarter of an image.
std::array<QRgb, 4> ViertelFarben(const QImage &bild)
{
    // For 64 x 32 the points are at x 16 and 48 and y 8 and 24, as far as possible from the
    // borders, where compression blurs the colours.
    const int b = bild.width() / 4;
    const int h = bild.height() / 4;
    return {bild.pixel(b, h), bild.pixel(3 * b, h), bild.pixel(b, 3 * h), bild.pixel(3 * b, 3 * h)};
}

void ErwarteViertel(const QImage &bild, const std::array<QColor, 4> &farben)
{
    const auto ist = ViertelFarben(bild);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(FarbeEtwa(ist[i], farben[i])) << "quarter " << i;
}

void ErwarteWeiss(const QImage &bild)
{
    // Same size and format, as the comparison is exact and a single touched pixel has to fail it.
    QImage weissesBild(bild.size(), bild.format());
    weissesBild.fill(Qt::white);
    EXPECT_TRUE(bild == weissesBild);
}

TEST(JpegBild, LoadingReadsTheHeaderAndDecodesNothingYet)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe("breit.jpg", KodiereJpeg(Einfarbig(QSize(37, 11), testRot)));

    const TJpegBild jpeg = TJpegBild::Lade("breit.jpg");

    // Neither side is a multiple of 8, so a size rounded up to JPEG's blocks would show.
    EXPECT_EQ(jpeg.Groesse(), QSize(37, 11));
    EXPECT_TRUE(jpeg.DekodierteGroesse().isEmpty());
}

TEST(JpegBild, AMissingFileIsNamedInTheError)
{
    TArbeitsVerzeichnis verzeichnis;
    try {
        TJpegBild::Lade("Sponsoring7.jpg");
        FAIL() << "no error";
    } catch (const std::runtime_error &fehler) {
        // Only the start is compared, because the reason after the colon is left open.
        EXPECT_THAT(fehler.what(), ::testing::StartsWith("Datei \"Sponsoring7.jpg\" kann nicht geöffnet werden: "));
    }
}

// The content of a file and the exact message with which loading it has to fail.
struct TKopfFehler
{
    const char *name;
    QByteArray inhalt;
    const char *meldung;
};

// libjpeg's numbers: 53 JERR_NO_SOI, 51 JERR_NO_IMAGE, 41 JERR_IMAGE_TOO_BIG, 15 JERR_BAD_PRECISION,
// 32 JERR_EMPTY_IMAGE.
TEST(JpegBild, ABrokenHeaderFailsAtLoad)
{
    // The damaged files are made from one good file, so that each has a single fault.
    const QByteArray gut = KodiereJpeg(Einfarbig(QSize(16, 16), testRot));
    // The limit on pixels is 2^28, or 16384 x 16384. One column more is refused, although both
    // sides are far below libjpeg's own limit for a side.
    const TKopfFehler faelle[] = {
        {"text file", "Kein Bild, nur Text\r\n", "JPEG-Fehler #53 (bild.jpg)."},
        {"start marker only", QByteArray("\xff\xd8", 2), "JPEG-Fehler #51 (bild.jpg)."},
        {"cut off in the header", gut.left(40), "JPEG-Fehler #51 (bild.jpg)."},
        {"beyond libjpeg's largest size", MitGroesse(gut, 65535, 16), "JPEG-Fehler #41 (bild.jpg)."},
        // Within libjpeg's sides, but slow to decode whatever the file holds.
        {"65000 x 65000 pixels", MitGroesse(gut, 65000, 65000), "JPEG-Fehler #41 (bild.jpg)."},
        {"one column past 2^28 pixels", MitGroesse(gut, 16385, 16384), "JPEG-Fehler #41 (bild.jpg)."},
        {"12-bit samples", MitPraezision(gut, 12), "JPEG-Fehler #15 (bild.jpg)."},
        {"no rows", MitGroesse(gut, 16, 0), "JPEG-Fehler #32 (bild.jpg)."},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe("bild.jpg", fall.inhalt);
        try {
            TJpegBild::Lade("bild.jpg");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &fehler) {
            EXPECT_STREQ(fehler.what(), fall.meldung);
        }
    }
}

// One way of encoding, with the colours to draw and expect. The last three members describe the
// frame the encoder must have written: the marker is 0xc0 for baseline and 0xc2 for progressive.
struct TFarbFall
{
    const char *name;
    TJpegOptionen optionen;
    std::array<QColor, 4> farben;
    int marker;
    int komponenten;
    bool adobe;
};

// The steps are 60 apart, so that swapped quarters show even without colours.
const std::array<QColor, 4> grauStufen{QColor(40, 40, 40), QColor(100, 100, 100), QColor(160, 160, 160),
                                       QColor(220, 220, 220)};

const TFarbFall farbFaelle[] = {
    {"YCbCr", {90, false, farben_rgb}, vierFarben, 0xc0, 3, false},
    {"progressive", {90, true, farben_rgb}, vierFarben, 0xc2, 3, false},
    {"grey", {90, false, farben_grau}, grauStufen, 0xc0, 1, false},
    {"progressive grey", {90, true, farben_grau}, grauStufen, 0xc2, 1, false},
    {"Adobe CMYK", {90, false, farben_cmyk}, vierFarben, 0xc0, 4, true},
    {"Adobe YCCK", {90, false, farben_ycck}, vierFarben, 0xc0, 4, true},
};

TEST(JpegBild, DecodesEveryColourModelIntoItsColours)
{
    for (const auto &fall : farbFaelle) {
        SCOPED_TRACE(fall.name);
        const QByteArray datei = KodiereJpeg(Geviertelt(QSize(64, 32), fall.farben), fall.optionen);
        const TJpegRahmen rahmen = LeseRahmen(datei);
        // Makes sure the file really has the intended colour model; otherwise a wrongly encoded
        // file could pass the colour check without testing its decoder path.
        ASSERT_EQ(rahmen.marker, fall.marker);
        ASSERT_EQ(rahmen.komponenten, fall.komponenten);
        ASSERT_EQ(rahmen.adobe, fall.adobe);

        TJpegBild jpeg = TJpegBild::AusDaten(datei);
        const TZeichnung z = Zeichne(jpeg, QSize(64, 32));

        EXPECT_EQ(z.fehler, "");
        EXPECT_EQ(jpeg.DekodierteGroesse(), QSize(64, 32));
        ErwarteViertel(z.bild, fall.farben);
    }
}

// A large picture is decoded at an eighth of its size by libjpeg and averaged down from there.
TEST(JpegBild, DecodesEveryColourModelScaledDownIntoItsColours)
{
    for (const auto &fall : farbFaelle) {
        SCOPED_TRACE(fall.name);
        // An eighth of 1280 x 640 is 160 x 80, still larger than the target, so the averaging down
        // to 120 x 60 has work to do.
        TJpegBild jpeg = TJpegBild::AusDaten(KodiereJpeg(Geviertelt(QSize(1280, 640), fall.farben), fall.optionen));
        const TZeichnung z = Zeichne(jpeg, QSize(120, 60));

        EXPECT_EQ(z.fehler, "");
        EXPECT_EQ(jpeg.DekodierteGroesse(), QSize(120, 60));
        ErwarteViertel(z.bild, fall.farben);
    }
}

// The target is in logical pixels, the size to be kept in device pixels.
struct TGroessenFall
{
    const char *name;
    QSize bild;
    QSize ziel;
    qreal pixelVerhaeltnis;
    QSize behalten;
};

TEST(JpegBild, KeepsOnlyTheDrawnSizeAndFillsTheTarget)
{
    // Each side is kept at the smaller of picture and target, independently of the other: 800 x 10
    // drawn into 100 x 73 keeps 100 x 10. For 339 x 78 a quarter, 200 x 100, would be too narrow,
    // so decoding starts from the half, 400 x 200.
    const TGroessenFall faelle[] = {
        {"an eighth exactly", QSize(800, 400), QSize(100, 50), 1, QSize(100, 50)},
        {"half, then averaged down", QSize(800, 400), QSize(339, 78), 1, QSize(339, 78)},
        {"small picture, never enlarged", QSize(8, 8), QSize(334, 73), 1, QSize(8, 8)},
        {"narrower only", QSize(800, 10), QSize(100, 73), 1, QSize(100, 10)},
        {"device pixels of a high-density screen", QSize(800, 400), QSize(100, 50), 2, QSize(200, 100)},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TJpegBild jpeg = TJpegBild::AusDaten(KodiereJpeg(Einfarbig(fall.bild, testBlau)));
        const TZeichnung z = Zeichne(jpeg, fall.ziel, fall.pixelVerhaeltnis);

        EXPECT_EQ(z.fehler, "");
        EXPECT_EQ(jpeg.DekodierteGroesse(), fall.behalten);
        const int rechts = z.bild.width() - 1;
        const int unten = z.bild.height() - 1;
        // A corner the stretched picture did not reach would still be white.
        for (const QPoint ecke : {QPoint(0, 0), QPoint(rechts, 0), QPoint(0, unten), QPoint(rechts, unten)})
            EXPECT_TRUE(FarbeEtwa(z.bild.pixel(ecke), testBlau)) << ecke.x() << "," << ecke.y();
    }
}

TEST(JpegBild, DecodesOnceAndStretchesAfterwards)
{
    TJpegBild jpeg = TJpegBild::AusDaten(KodiereJpeg(Geviertelt(QSize(800, 400), vierFarben)));
    Zeichne(jpeg, QSize(100, 50));

    const TZeichnung groesser = Zeichne(jpeg, QSize(300, 150));

    // Still the size of the first draw, so the larger target was filled by stretching and not by
    // decoding again.
    EXPECT_EQ(jpeg.DekodierteGroesse(), QSize(100, 50));
    EXPECT_EQ(groesser.fehler, "");
    ErwarteViertel(groesser.bild, vierFarben);
    EXPECT_TRUE(FarbeEtwa(groesser.bild.pixel(299, 149), weiss));
    EXPECT_TRUE(FarbeEtwa(groesser.bild.pixel(0, 0), testRot));
}

// libjpeg takes a premature end of the data for a warning and fills in the rest.
TEST(JpegBild, ATruncatedPictureIsDrawnWithoutAnError)
{
    TJpegBild jpeg = TJpegBild::AusDaten(Abgeschnitten(KodiereJpeg(Geviertelt(QSize(64, 64), vierFarben))));

    const TZeichnung z = Zeichne(jpeg, QSize(64, 64));

    EXPECT_EQ(z.fehler, "");
    // Rows are stored from top to bottom and the end is missing, so only the upper quarters are
    // sure to hold their colours.
    const auto ist = ViertelFarben(z.bild);
    EXPECT_TRUE(FarbeEtwa(ist[0], testRot));
    EXPECT_TRUE(FarbeEtwa(ist[1], testGruen));
}

struct TDekodierFehler
{
    const char *name;
    QByteArray inhalt;
    const char *meldung;
    // True where all rows were decoded before the error came, so that the picture is drawn in
    // spite of it.
    bool zeigtBild;
};

// 52 JERR_NO_QUANT_TABLE, when decoding starts; 58 JERR_SOF_DUPLICATE, after the last row;
// 42 JERR_INPUT_EMPTY, an empty file, whose header is first read here.
TEST(JpegBild, ADecodingErrorComesAtTheFirstDrawAndOnlyOnce)
{
    const QByteArray gut = KodiereJpeg(Geviertelt(QSize(64, 32), vierFarben));
    const TDekodierFehler faelle[] = {
        {"undefined quantisation table", OhneQuantisierungstabelle(gut), "JPEG-Fehler #52 (bild.jpg).", false},
        {"second frame after the scan", MitZweitemRahmenAmEnde(gut), "JPEG-Fehler #58 (bild.jpg).", true},
        {"empty file", QByteArray(), "JPEG-Fehler #42 (bild.jpg).", false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe("bild.jpg", fall.inhalt);
        // Must not throw for any of these files: their headers are intact, or the file is empty.
        TJpegBild jpeg = TJpegBild::Lade("bild.jpg");

        const TZeichnung erste = Zeichne(jpeg, QSize(64, 32));
        const TZeichnung zweite = Zeichne(jpeg, QSize(64, 32));

        EXPECT_EQ(erste.fehler, fall.meldung);
        // The second draw stays silent, so a picture that is redrawn again and again reports its
        // error once.
        EXPECT_EQ(zweite.fehler, "");
        if (fall.zeigtBild) {
            ErwarteViertel(erste.bild, vierFarben);
        } else {
            ErwarteWeiss(erste.bild);
            EXPECT_TRUE(jpeg.DekodierteGroesse().isEmpty());
        }
        // Silence must not change the result: the second draw shows the same picture again, or
        // again leaves the ground white.
        EXPECT_TRUE(zweite.bild == erste.bild);
    }
}

TEST(JpegBild, AnEmptyPictureHasNoSize)
{
    // Empty data is accepted without an error here; the error comes with the first draw.
    EXPECT_TRUE(TJpegBild::AusDaten(QByteArray()).Groesse().isEmpty());
}

// A header may declare 16384 x 16384, the most a picture may have, over a few bytes of data.
// Decoded at an eighth that is still 2048 x 2048, averaged down row by row to what is drawn; only
// the drawn size is kept.
TEST(JpegBild, AHugeHeaderNeedsOnlyTheDrawnSize)
{
    // The data covers only 8 x 8 pixels and libjpeg fills in the rest, as with a truncated file,
    // so no error is expected.
    TJpegBild jpeg = TJpegBild::AusDaten(
        MitGroesse(KodiereJpeg(Einfarbig(QSize(8, 8), testRot), {90, false, farben_grau}), 16384, 16384));
    // Shows that the changed header took effect and that exactly 2^28 pixels are still allowed.
    ASSERT_EQ(jpeg.Groesse(), QSize(16384, 16384));

    const TZeichnung z = Zeichne(jpeg, QSize(334, 73));

    EXPECT_EQ(z.fehler, "");
    EXPECT_EQ(jpeg.DekodierteGroesse(), QSize(334, 73));
}

// A progressive file needs all its coefficients at once: 512 MB for this one, which libjpeg's memory
// limit refuses (49 JERR_NO_BACKING_STORE) instead of allocating.
TEST(JpegBild, AHugeProgressiveHeaderIsRefusedInsteadOfAllocated)
{
    // One component with a coefficient of two bytes per pixel: 2^28 times 2 gives the 512 MB. The
    // baseline file of the same size needs no such store.
    TJpegBild jpeg = TJpegBild::AusDaten(
        MitGroesse(KodiereJpeg(Einfarbig(QSize(8, 8), testRot), {90, true, farben_grau}), 16384, 16384));

    const TZeichnung z = Zeichne(jpeg, QSize(334, 73));

    // No file name follows the number, because the picture came from memory and not from a file.
    EXPECT_EQ(z.fehler, "JPEG-Fehler #49");
    EXPECT_TRUE(jpeg.DekodierteGroesse().isEmpty());
    ErwarteWeiss(z.bild);
}

// The window's logo, a banner of which only the top-left part shows.
TEST(JpegBild, TheLogoIsAYellowBanner)
{
    TJpegBild logo = TJpegBild::Lade(RANGLISTE_LOGO);
    ASSERT_EQ(logo.Groesse(), QSize(620, 136));

    // Drawn at its own size, so the positions below are pixels of the picture itself.
    const TZeichnung z = Zeichne(logo, logo.Groesse());

    EXPECT_EQ(z.fehler, "");
    EXPECT_TRUE(FarbeEtwa(z.bild.pixel(200, 2), QColor(255, 255, 0)));
    EXPECT_TRUE(FarbeEtwa(z.bild.pixel(2, 66), QColor(255, 255, 0)));
}

} // namespace
