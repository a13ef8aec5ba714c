/*
 * Tests how a JPEG is loaded, decoded and drawn, mostly with pictures encoded or damaged in
 * memory. Loading through lade or ausDaten reads the header, and the first zeichne decodes and
 * keeps a picture no larger than it needs; later draws reuse it. Header errors therefore appear at
 * loading and decoding errors at the first draw. The tests observe this through groesse,
 * dekodierteGroesse, the exception text and the painted pixels, which the helper zeichne gathers
 * into a TZeichnung.
 */
#include "display/JpegBild.h"

#include <array>
#include <string>

#include <QPainter>

#include <gmock/gmock.h>

#include "tests/support/JpegTestdaten.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tools/JpegSchreiber.h"


namespace {

const QColor weiss(255, 255, 255);
// The order is top left, top right, bottom left, bottom right, the same as in viertelFarben.
const std::array<QColor, 4> vierFarben{testRot, testGruen, testBlau, weiss};

// One draw of a picture into a white image, as the sponsor area does it, with the error it
// reported if any.
struct TZeichnung
{
    QImage bild;
    std::string fehler;
};

TZeichnung zeichne(TJpegBild &jpeg, QSize groesse, qreal pixelVerhaeltnis = 1)
{
    // The image has the device's pixels, while the painter works in logical ones: 100 x 50 at a
    // ratio of 2 is an image of 200 x 100 drawn into a rectangle of 100 x 50.
    TZeichnung z{QImage(groesse * pixelVerhaeltnis, QImage::Format_RGB32), {}};
    z.bild.setDevicePixelRatio(pixelVerhaeltnis);
    z.bild.fill(Qt::white);
    QPainter maler(&z.bild);
    // The error is kept rather than passed on, because some tests also check what was painted
    // before it came.
    try {
        jpeg.zeichne(maler, QRect(QPoint(0, 0), groesse));
    } catch (const std::runtime_error &fehler) {
        z.fehler = fehler.what();
    }
    return z;
}

// The middle of each quarter of an image.
std::array<QRgb, 4> viertelFarben(const QImage &bild)
{
    // For 64 x 32 the points are (16, 8), (48, 8), (16, 24) and (48, 24), far from the borders
    // between quarters, where compression blurs the colours.
    const int b = bild.width() / 4;
    const int h = bild.height() / 4;
    return {bild.pixel(b, h), bild.pixel(3 * b, h), bild.pixel(b, 3 * h), bild.pixel(3 * b, 3 * h)};
}

void erwarteViertel(const QImage &bild, const std::array<QColor, 4> &farben)
{
    // The comparison allows a tolerance, since JPEG does not give back exact colours.
    const auto ist = viertelFarben(bild);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(farbeEtwa(ist[i], farben[i])) << "quarter " << i;
}

void erwarteWeiss(const QImage &bild)
{
    // The comparison is exact, so the reference needs the same size and format, and a single
    // touched pixel fails the test.
    QImage weissesBild(bild.size(), bild.format());
    weissesBild.fill(Qt::white);
    EXPECT_TRUE(bild == weissesBild);
}

TEST(TJpegBild, LiestBeimLadenDenKopfUndDekodiertNochNicht)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.schreibe("breit.jpg", KodiereJpeg(einfarbig(QSize(37, 11), testRot)));

    const TJpegBild jpeg = TJpegBild::lade("breit.jpg");

    EXPECT_EQ(jpeg.groesse(), QSize(37, 11));
    // An empty size here means that nothing has been decoded yet, although the picture's own size
    // is already known.
    EXPECT_TRUE(jpeg.dekodierteGroesse().isEmpty());
}

TEST(TJpegBild, EineDateiDieFehltNenntIhrenNamen)
{
    TArbeitsVerzeichnis verzeichnis;
    try {
        TJpegBild::lade("Sponsoring7.jpg");
        FAIL() << "no error";
    } catch (const std::runtime_error &fehler) {
        // Only the start is compared, because the reason after the colon comes from outside this
        // test.
        EXPECT_THAT(fehler.what(), ::testing::StartsWith("Datei \"Sponsoring7.jpg\" kann nicht geöffnet werden: "));
    }
}

struct TKopfFehler
{
    const char *name;
    QByteArray inhalt;
    const char *meldung;
};

// libjpeg's numbers: 53 JERR_NO_SOI, 51 JERR_NO_IMAGE, 41 JERR_IMAGE_TOO_BIG, 15 JERR_BAD_PRECISION,
// 32 JERR_EMPTY_IMAGE.
TEST(TJpegBild, EinKaputterKopfScheitertBeimLaden)
{
    const QByteArray gut = KodiereJpeg(einfarbig(QSize(16, 16), testRot));
    // The limits are tried just beyond their edge. 65535 exceeds the 65500 that libjpeg allows for
    // a side. 16385 x 16384 is 268451840 pixels, 16384 more than 2^28, and is refused with the
    // same number although both sides are within libjpeg's range.
    const TKopfFehler faelle[] = {
        {"text file", "Kein Bild, nur Text\r\n", "JPEG-Fehler #53 (bild.jpg)."},
        {"start marker only", QByteArray("\xff\xd8", 2), "JPEG-Fehler #51 (bild.jpg)."},
        {"cut off in the header", gut.left(40), "JPEG-Fehler #51 (bild.jpg)."},
        {"beyond libjpeg's largest size", mitGroesse(gut, 65535, 16), "JPEG-Fehler #41 (bild.jpg)."},
        // Within libjpeg's sides, but slow to decode whatever the file holds.
        {"65000 x 65000 pixels", mitGroesse(gut, 65000, 65000), "JPEG-Fehler #41 (bild.jpg)."},
        {"one column past 2^28 pixels", mitGroesse(gut, 16385, 16384), "JPEG-Fehler #41 (bild.jpg)."},
        {"12-bit samples", mitPraezision(gut, 12), "JPEG-Fehler #15 (bild.jpg)."},
        {"no rows", mitGroesse(gut, 16, 0), "JPEG-Fehler #32 (bild.jpg)."},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.schreibe("bild.jpg", fall.inhalt);
        try {
            TJpegBild::lade("bild.jpg");
            // ADD_FAILURE lets the remaining cases run, whereas FAIL would leave the test here.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &fehler) {
            EXPECT_STREQ(fehler.what(), fall.meldung);
        }
    }
}

struct TFarbFall
{
    const char *name;
    TJpegOptionen optionen;
    std::array<QColor, 4> farben;
    // The frame marker tells the coding: 0xc0 is baseline and 0xc2 progressive. With the component
    // count and the Adobe marker it identifies the file variant a case is meant to cover.
    int marker;
    int komponenten;
    bool adobe;
};

// A grey file cannot hold the four colours, so its quarters differ in brightness, with steps of 60
// to keep them apart.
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

TEST(TJpegBild, DekodiertJedesFarbmodellInSeineFarben)
{
    for (const auto &fall : farbFaelle) {
        SCOPED_TRACE(fall.name);
        const QByteArray datei = KodiereJpeg(geviertelt(QSize(64, 32), fall.farben), fall.optionen);
        // The encoded file is examined first. If the encoder had written another variant, the
        // colours could still match and the case would prove nothing about the one it names.
        const TJpegRahmen rahmen = leseRahmen(datei);
        ASSERT_EQ(rahmen.marker, fall.marker);
        ASSERT_EQ(rahmen.komponenten, fall.komponenten);
        ASSERT_EQ(rahmen.adobe, fall.adobe);

        TJpegBild jpeg = TJpegBild::ausDaten(datei);
        const TZeichnung z = zeichne(jpeg, QSize(64, 32));

        EXPECT_EQ(z.fehler, "");
        EXPECT_EQ(jpeg.dekodierteGroesse(), QSize(64, 32));
        erwarteViertel(z.bild, fall.farben);
    }
}

// A large picture is decoded at an eighth of its size by libjpeg and averaged down from there.
TEST(TJpegBild, DekodiertJedesFarbmodellVerkleinertInSeineFarben)
{
    for (const auto &fall : farbFaelle) {
        SCOPED_TRACE(fall.name);
        TJpegBild jpeg = TJpegBild::ausDaten(KodiereJpeg(geviertelt(QSize(1280, 640), fall.farben), fall.optionen));
        // An eighth of 1280 x 640 is 160 x 80, still larger than the target, so the remaining step
        // down to 120 x 60 is averaging.
        const TZeichnung z = zeichne(jpeg, QSize(120, 60));

        EXPECT_EQ(z.fehler, "");
        EXPECT_EQ(jpeg.dekodierteGroesse(), QSize(120, 60));
        erwarteViertel(z.bild, fall.farben);
    }
}

struct TGroessenFall
{
    const char *name;
    QSize bild;
    QSize ziel;
    qreal pixelVerhaeltnis;
    // The size kept after drawing: on each side the smaller of the picture and the target in
    // device pixels. 800 x 10 drawn into 100 x 73 keeps 100 x 10.
    QSize behalten;
};

TEST(TJpegBild, BehaeltNurDieGezeichneteGroesseUndFuelltDasZiel)
{
    // For 339 x 78 a quarter of 800 x 400 would be just 200 wide, so decoding stops at half, 400 x
    // 200, and averaging does the rest.
    const TGroessenFall faelle[] = {
        {"an eighth exactly", QSize(800, 400), QSize(100, 50), 1, QSize(100, 50)},
        {"half, then averaged down", QSize(800, 400), QSize(339, 78), 1, QSize(339, 78)},
        {"small picture, never enlarged", QSize(8, 8), QSize(334, 73), 1, QSize(8, 8)},
        {"narrower only", QSize(800, 10), QSize(100, 73), 1, QSize(100, 10)},
        {"device pixels of a high-density screen", QSize(800, 400), QSize(100, 50), 2, QSize(200, 100)},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TJpegBild jpeg = TJpegBild::ausDaten(KodiereJpeg(einfarbig(fall.bild, testBlau)));
        const TZeichnung z = zeichne(jpeg, fall.ziel, fall.pixelVerhaeltnis);

        EXPECT_EQ(z.fehler, "");
        EXPECT_EQ(jpeg.dekodierteGroesse(), fall.behalten);
        const int rechts = z.bild.width() - 1;
        const int unten = z.bild.height() - 1;
        // The corners show that even a picture kept smaller than its target, such as 8 x 8 in 334
        // x 73, is stretched to the edges.
        for (const QPoint ecke : {QPoint(0, 0), QPoint(rechts, 0), QPoint(0, unten), QPoint(rechts, unten)})
            EXPECT_TRUE(farbeEtwa(z.bild.pixel(ecke), testBlau)) << ecke.x() << "," << ecke.y();
    }
}

TEST(TJpegBild, DekodiertNurEinmalUndStrecktDanach)
{
    TJpegBild jpeg = TJpegBild::ausDaten(KodiereJpeg(geviertelt(QSize(800, 400), vierFarben)));
    zeichne(jpeg, QSize(100, 50));

    // The larger draw must work from the 100 x 50 kept by the first one. The kept size stays the
    // same afterwards, which shows that the file was not decoded a second time.
    const TZeichnung groesser = zeichne(jpeg, QSize(300, 150));

    EXPECT_EQ(jpeg.dekodierteGroesse(), QSize(100, 50));
    EXPECT_EQ(groesser.fehler, "");
    erwarteViertel(groesser.bild, vierFarben);
    EXPECT_TRUE(farbeEtwa(groesser.bild.pixel(299, 149), weiss));
    EXPECT_TRUE(farbeEtwa(groesser.bild.pixel(0, 0), testRot));
}

// libjpeg takes a premature end of the data for a warning and fills in the rest.
TEST(TJpegBild, EinAbgeschnittenesBildWirdOhneFehlerGezeichnet)
{
    TJpegBild jpeg = TJpegBild::ausDaten(abgeschnitten(KodiereJpeg(geviertelt(QSize(64, 64), vierFarben))));

    const TZeichnung z = zeichne(jpeg, QSize(64, 64));

    EXPECT_EQ(z.fehler, "");
    // Just the upper quarters are compared, because the lower ones may consist of what libjpeg
    // filled in.
    const auto ist = viertelFarben(z.bild);
    EXPECT_TRUE(farbeEtwa(ist[0], testRot));
    EXPECT_TRUE(farbeEtwa(ist[1], testGruen));
}

struct TDekodierFehler
{
    const char *name;
    QByteArray inhalt;
    const char *meldung;
    // True when the error comes after the rows are complete: the picture is then kept and shown
    // despite the error.
    bool zeigtBild;
};

// 52 JERR_NO_QUANT_TABLE, when decoding starts; 58 JERR_SOF_DUPLICATE, after the last row;
// 42 JERR_INPUT_EMPTY, an empty file, whose header is first read here.
TEST(TJpegBild, EinDekodierfehlerKommtBeimErstenZeichnenUndNurEinmal)
{
    const QByteArray gut = KodiereJpeg(geviertelt(QSize(64, 32), vierFarben));
    const TDekodierFehler faelle[] = {
        {"undefined quantisation table", ohneQuantisierungstabelle(gut), "JPEG-Fehler #52 (bild.jpg).", false},
        {"second frame after the scan", mitZweitemRahmenAmEnde(gut), "JPEG-Fehler #58 (bild.jpg).", true},
        {"empty file", QByteArray(), "JPEG-Fehler #42 (bild.jpg).", false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.schreibe("bild.jpg", fall.inhalt);
        // Loading has to succeed in all three cases, even for the empty file, so that the error
        // belongs to the first draw.
        TJpegBild jpeg = TJpegBild::lade("bild.jpg");

        const TZeichnung erste = zeichne(jpeg, QSize(64, 32));
        const TZeichnung zweite = zeichne(jpeg, QSize(64, 32));

        EXPECT_EQ(erste.fehler, fall.meldung);
        // A failed decode is not tried again, so a broken picture that is repainted often reports
        // its error once.
        EXPECT_EQ(zweite.fehler, "");
        if (fall.zeigtBild) {
            erwarteViertel(erste.bild, vierFarben);
        } else {
            erwarteWeiss(erste.bild);
            EXPECT_TRUE(jpeg.dekodierteGroesse().isEmpty());
        }
        // The second draw paints the same as the first: the kept picture, or nothing on the white
        // ground.
        EXPECT_TRUE(zweite.bild == erste.bild);
    }
}

TEST(TJpegBild, EinLeeresBildHatKeineGroesse)
{
    // No data is not an error at this point; it shows as an empty size.
    EXPECT_TRUE(TJpegBild::ausDaten(QByteArray()).groesse().isEmpty());
}

// A header may declare 16384 x 16384, the most a picture may have, over a few bytes of data.
// Decoded at an eighth that is still 2048 x 2048, averaged down row by row to what is drawn; only
// the drawn size is kept.
TEST(TJpegBild, EinRiesigerKopfBrauchtNurDieGezeichneteGroesse)
{
    TJpegBild jpeg = TJpegBild::ausDaten(
        mitGroesse(KodiereJpeg(einfarbig(QSize(8, 8), testRot), {90, false, farben_grau}), 16384, 16384));
    // 16384 x 16384 is exactly 2^28 pixels, so the header is still accepted; one more column would
    // be refused.
    ASSERT_EQ(jpeg.groesse(), QSize(16384, 16384));

    const TZeichnung z = zeichne(jpeg, QSize(334, 73));

    // The few bytes of data end long before the declared rows do, which libjpeg treats as a
    // warning, so no error is reported.
    EXPECT_EQ(z.fehler, "");
    EXPECT_EQ(jpeg.dekodierteGroesse(), QSize(334, 73));
}

// A progressive file needs all its coefficients at once: 512 MB for this one, which libjpeg's memory
// limit refuses (49 JERR_NO_BACKING_STORE) instead of allocating.
TEST(TJpegBild, EinRiesigerProgressiverKopfWirdAbgewiesenStattAllokiert)
{
    // 2^28 coefficients of two bytes each make the 512 MB. The header itself is within the limits,
    // so loading passes and the refusal comes at the draw.
    TJpegBild jpeg = TJpegBild::ausDaten(
        mitGroesse(KodiereJpeg(einfarbig(QSize(8, 8), testRot), {90, true, farben_grau}), 16384, 16384));

    const TZeichnung z = zeichne(jpeg, QSize(334, 73));

    // Data handed over directly has no file name, so the message lacks the name in brackets that
    // lade's errors carry.
    EXPECT_EQ(z.fehler, "JPEG-Fehler #49");
    EXPECT_TRUE(jpeg.dekodierteGroesse().isEmpty());
    erwarteWeiss(z.bild);
}

// The window's logo, a banner of which only the top-left part shows.
TEST(TJpegBild, DasLogoIstEinGelbesBanner)
{
    TJpegBild logo = TJpegBild::lade(RANGLISTE_LOGO);
    // The size is asserted first because the fixed sample points below rely on it.
    ASSERT_EQ(logo.groesse(), QSize(620, 136));

    const TZeichnung z = zeichne(logo, logo.groesse());

    EXPECT_EQ(z.fehler, "");
    EXPECT_TRUE(farbeEtwa(z.bild.pixel(200, 2), QColor(255, 255, 0)));
    EXPECT_TRUE(farbeEtwa(z.bild.pixel(2, 66), QColor(255, 255, 0)));
}

} // namespace
