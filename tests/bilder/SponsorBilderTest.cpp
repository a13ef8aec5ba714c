#include "bilder/SponsorBilder.h"

#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include <gmock/gmock.h>

#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/JpegSchreiber.h"

namespace {

// A colour of its own for every picture number up to 124, far enough apart for JPEG's losses:
// five levels each of red, green and blue.
QColor FarbeVon(int nr)
{
    static const int stufen[] = {0, 64, 128, 192, 255};
    return QColor(stufen[nr % 5], stufen[nr / 5 % 5], stufen[nr / 25 % 5]);
}

QString DateiName(int nr)
{
    return QStringLiteral("Sponsoring%1.jpg").arg(nr);
}

void LegeBilderAn(const TArbeitsVerzeichnis &verzeichnis, const std::vector<int> &nummern)
{
    for (int nr : nummern)
        verzeichnis.Schreibe(DateiName(nr), KodiereJpeg(Einfarbig(QSize(8, 8), FarbeVon(nr))));
}

std::vector<int> EinsBis(int n)
{
    std::vector<int> nummern;
    for (int nr = 1; nr <= n; ++nr)
        nummern.push_back(nr);
    return nummern;
}

QRgb Mitte(const TSponsorBilder &bilder)
{
    return bilder.Flaeche().pixel(bilder.Flaeche().width() / 2, bilder.Flaeche().height() / 2);
}

std::string FehlerBeimWechsel(TSponsorBilder &bilder)
{
    try {
        bilder.WechsleSponsorBild();
    } catch (const std::runtime_error &fehler) {
        return fehler.what();
    }
    return {};
}

struct TLadeFall
{
    const char *name;
    std::vector<int> nummern;
    int maxImageNr;
};

TEST(SponsorBilder, LoadsTheUnbrokenRunFromOneAndAtMost98)
{
    const TLadeFall faelle[] = {
        {"none", {}, 0},
        {"1, 2 and 4", {1, 2, 4}, 2},
        {"no number 1", {2, 3}, 0},
        {"1 to 99", EinsBis(99), 98},
        {"1 to 120", EinsBis(120), 98},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        LegeBilderAn(verzeichnis, fall.nummern);
        TSponsorBilder bilder;

        bilder.LadeSponsorBilder();

        EXPECT_EQ(bilder.MaxImageNr(), fall.maxImageNr);
        EXPECT_EQ(bilder.ImageNr(), fall.maxImageNr + 1);
        ASSERT_EQ(bilder.IstGezeichnet(), fall.maxImageNr > 0);
        if (bilder.IstGezeichnet()) {
            EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(1)));
        }
    }
}

TEST(SponsorBilder, WithoutPicturesTheAreaShowsNothingAndTheChangeDoesNothing)
{
    TArbeitsVerzeichnis verzeichnis;
    TSponsorBilder bilder;
    bilder.LadeSponsorBilder();

    bilder.WechsleSponsorBild();

    EXPECT_FALSE(bilder.IstGezeichnet());
    EXPECT_TRUE(bilder.Flaeche().isNull());
    EXPECT_EQ(bilder.ImageNr(), 1);
}

// The first change wraps round to picture 1 and draws it again, then 2 follows, and so on.
TEST(SponsorBilder, TurnsThroughEveryLoadedPictureInTurn)
{
    const TLadeFall faelle[] = {
        {"one picture", {1}, 1},
        {"1, 2 and 4", {1, 2, 4}, 2},
        {"1 to 120", EinsBis(120), 98},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        LegeBilderAn(verzeichnis, fall.nummern);
        TSponsorBilder bilder;
        bilder.LadeSponsorBilder();

        for (int wechsel = 0; wechsel < 2 * fall.maxImageNr + 1; ++wechsel) {
            SCOPED_TRACE(wechsel);
            bilder.WechsleSponsorBild();
            const int erwartet = wechsel % fall.maxImageNr + 1;
            ASSERT_EQ(bilder.ImageNr(), erwartet);
            ASSERT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(erwartet)));
        }
    }
}

bool WeissesBand(const QImage &bild, int breite)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if ((x < breite || y < breite) && bild.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// A tall picture stretched into the wide area fills it to every edge: proportions are not kept.
// At start-up the margin on the left and top is 6 pixels; from the first change on it is 1.
TEST(SponsorBilder, StretchesThePictureIntoTheRectangleAndLeavesTheMarginWhite)
{
    const std::array<QColor, 4> farben{QColor(220, 30, 30), QColor(30, 200, 40), QColor(20, 40, 210),
                                       QColor(240, 200, 0)};
    for (const QSize flaeche : {QSize(340, 79), QSize(680, 158)}) {
        SCOPED_TRACE(flaeche.width());
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe(DateiName(1), KodiereJpeg(Geviertelt(QSize(40, 200), farben)));
        TSponsorBilder bilder(flaeche);
        const int rechts = flaeche.width() - 1;
        const int unten = flaeche.height() - 1;

        bilder.LadeSponsorBilder();

        ASSERT_EQ(bilder.Flaeche().size(), flaeche);
        EXPECT_TRUE(WeissesBand(bilder.Flaeche(), 6));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(6, 6), farben[0]));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(rechts, 6), farben[1]));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(6, unten), farben[2]));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(rechts, unten), farben[3]));

        bilder.WechsleSponsorBild();

        EXPECT_TRUE(WeissesBand(bilder.Flaeche(), 1));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(1, 1), farben[0]));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(5, 5), farben[0]));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(rechts, 1), farben[1]));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(1, unten), farben[2]));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(rechts, unten), farben[3]));
    }
}

struct TLadeFehler
{
    const char *name;
    int nummer;
    QByteArray inhalt;
    const char *meldung;
};

// The run stops at the failing picture, whose number max_image_nr already holds; picture 1 fails
// also when it cannot be decoded, since it is drawn while loading.
TEST(SponsorBilder, AFailureWhileLoadingEndsTheRun)
{
    const QByteArray gut = KodiereJpeg(Einfarbig(QSize(8, 8), FarbeVon(1)));
    const TLadeFehler faelle[] = {
        {"text as picture 1", 1, "Kein Bild", "JPEG-Fehler #53 (Sponsoring1.jpg)."},
        {"text as picture 2", 2, "Kein Bild", "JPEG-Fehler #53 (Sponsoring2.jpg)."},
        {"picture 1 empty", 1, QByteArray(), "JPEG-Fehler #42 (Sponsoring1.jpg)."},
        {"picture 1 undecodable", 1, OhneQuantisierungstabelle(gut), "JPEG-Fehler #52 (Sponsoring1.jpg)."},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        LegeBilderAn(verzeichnis, {1, 2, 3});
        verzeichnis.Schreibe(DateiName(fall.nummer), fall.inhalt);
        TSponsorBilder bilder;

        try {
            bilder.LadeSponsorBilder();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &fehler) {
            EXPECT_STREQ(fehler.what(), fall.meldung);
        }

        EXPECT_EQ(bilder.MaxImageNr(), fall.nummer);
        EXPECT_EQ(bilder.ImageNr(), fall.nummer);
    }
}

// Start-up stops the timer after such a failure; should the pictures be changed anyway, the slot
// that failed stays empty and shows nothing.
TEST(SponsorBilder, TheSlotOfAFailedPictureShowsNothing)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeBilderAn(verzeichnis, {1, 3});
    verzeichnis.Schreibe(DateiName(2), "Kein Bild");
    TSponsorBilder bilder;
    EXPECT_THROW(bilder.LadeSponsorBilder(), std::runtime_error);

    EXPECT_EQ(FehlerBeimWechsel(bilder), "");
    EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(1)));
    EXPECT_EQ(FehlerBeimWechsel(bilder), "");
    EXPECT_EQ(bilder.ImageNr(), 2);
    EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(1)));
    EXPECT_EQ(FehlerBeimWechsel(bilder), "");
    EXPECT_EQ(bilder.ImageNr(), 1);
}

struct TWechselFall
{
    const char *name;
    QByteArray bild2;
    const char *meldung;
};

// Picture 2's damage shows when it is first changed to, after image_nr has moved to 2: the next
// change goes on with picture 3, and picture 2's later turns report nothing.
TEST(SponsorBilder, ADecodingErrorAtAChangeComesOnceAndTheChangesGoOn)
{
    const QByteArray gut = KodiereJpeg(Geviertelt(QSize(64, 64), {FarbeVon(2), FarbeVon(2), FarbeVon(7), FarbeVon(7)}));
    const TWechselFall faelle[] = {
        {"undefined quantisation table", OhneQuantisierungstabelle(gut), "JPEG-Fehler #52 (Sponsoring2.jpg)."},
        {"empty file", QByteArray(), "JPEG-Fehler #42 (Sponsoring2.jpg)."},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        LegeBilderAn(verzeichnis, {1, 3});
        verzeichnis.Schreibe(DateiName(2), fall.bild2);
        TSponsorBilder bilder;
        bilder.LadeSponsorBilder();
        ASSERT_EQ(bilder.MaxImageNr(), 3);

        EXPECT_EQ(FehlerBeimWechsel(bilder), "");
        EXPECT_EQ(FehlerBeimWechsel(bilder), fall.meldung);
        EXPECT_EQ(bilder.ImageNr(), 2);
        EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(1)));
        EXPECT_EQ(FehlerBeimWechsel(bilder), "");
        EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(3)));
        EXPECT_EQ(FehlerBeimWechsel(bilder), "");
        EXPECT_EQ(FehlerBeimWechsel(bilder), "");
        EXPECT_EQ(bilder.ImageNr(), 2);
        EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(1)));
    }
}

// A premature end of the data is only a warning: the picture is drawn, what is missing filled in.
TEST(SponsorBilder, ATruncatedPictureIsShownWithoutAnError)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeBilderAn(verzeichnis, {1});
    verzeichnis.Schreibe(
        DateiName(2),
        Abgeschnitten(KodiereJpeg(Geviertelt(QSize(64, 64), {FarbeVon(2), FarbeVon(2), FarbeVon(7), FarbeVon(7)}))));
    TSponsorBilder bilder;
    bilder.LadeSponsorBilder();

    EXPECT_EQ(FehlerBeimWechsel(bilder), "");
    EXPECT_EQ(FehlerBeimWechsel(bilder), "");

    EXPECT_EQ(bilder.ImageNr(), 2);
    EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(170, 10), FarbeVon(2)));
}

// Stripes two pixels wide: the eye sees them at four times the designed area's size, and at the
// designed size they decode to grey.
QImage Gestreift(QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    for (int x = 0; x < groesse.width(); ++x)
        for (int y = 0; y < groesse.height(); ++y)
            bild.setPixel(x, y, x / 2 % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return bild;
}

// How far apart the lightest and the darkest of twenty pixels of one row are.
int Kontrast(const QImage &bild, int x, int y)
{
    int hell = 0;
    int dunkel = 255;
    for (int i = 0; i < 20; ++i) {
        const int grau = qGray(bild.pixel(x + i, y));
        hell = std::max(hell, grau);
        dunkel = std::min(dunkel, grau);
    }
    return hell - dunkel;
}

struct TFlaechenFall
{
    const char *name;
    QSize flaeche;
    double faktor;
    qreal pixelVerhaeltnis;
};

// A larger area, by the layout's factor or the screen's pixel ratio, gets a surface of its device
// size on which the picture on show is decoded anew: as sharp as its file allows, not the designed
// size's decoding blown up. The margins grow with the factor.
TEST(SponsorBilder, ALargerAreaDecodesThePictureAgainAtItsSize)
{
    const TFlaechenFall faelle[] = {
        {"factor 4", QSize(1360, 316), 4.0, 1.0},
        {"pixel ratio 4", QSize(340, 79), 1.0, 4.0},
        {"factor 2 at pixel ratio 2", QSize(680, 158), 2.0, 2.0},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe(DateiName(1), KodiereJpeg(Gestreift(QSize(1360, 316)), {.qualitaet = 95}));
        LegeBilderAn(verzeichnis, {2});
        TSponsorBilder bilder;
        bilder.LadeSponsorBilder();
        ASSERT_LT(Kontrast(bilder.Flaeche(), 100, 40), 60) << "at the designed size the stripes are grey";

        bilder.PasseFlaecheAn(fall.flaeche, fall.faktor, fall.pixelVerhaeltnis);

        const QImage &flaeche = bilder.Flaeche();
        ASSERT_EQ(flaeche.size(), QSize(1360, 316));
        EXPECT_EQ(flaeche.devicePixelRatio(), fall.pixelVerhaeltnis);
        EXPECT_TRUE(WeissesBand(flaeche, 24)) << "the margin of six, four times as wide";
        EXPECT_GT(Kontrast(flaeche, 400, 160), 150) << "the stripes show";

        bilder.WechsleSponsorBild();
        bilder.WechsleSponsorBild();
        bilder.PasseFlaecheAn(QSize(340, 79), 1.0, 1.0);
        EXPECT_EQ(bilder.Flaeche().size(), QSize(340, 79));
        EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(2))) << "the picture on show is drawn again, not the next";
        EXPECT_TRUE(WeissesBand(bilder.Flaeche(), 1));
        EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(1, 1), FarbeVon(2))) << "with the margin of the ticks";
    }
}

// Before the first picture nothing is drawn, and the new size waits for it.
TEST(SponsorBilder, TheNewSizeAppliesToTheFirstPicturesToo)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeBilderAn(verzeichnis, {1});
    TSponsorBilder bilder;
    bilder.PasseFlaecheAn(QSize(510, 119), 1.5, 1.0);
    EXPECT_FALSE(bilder.IstGezeichnet());

    bilder.LadeSponsorBilder();

    ASSERT_EQ(bilder.Flaeche().size(), QSize(510, 119));
    EXPECT_TRUE(WeissesBand(bilder.Flaeche(), 9));
    EXPECT_TRUE(FarbeEtwa(bilder.Flaeche().pixel(9, 9), FarbeVon(1)));
}

// A file gone since start-up cannot be decoded anew: its picture stays as it was, the others are
// read again, and the failure is reported once all have been tried.
TEST(SponsorBilder, APictureThatVanishedStaysAsItWasAndItsErrorComesLast)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeBilderAn(verzeichnis, {1, 2, 3});
    TSponsorBilder bilder;
    bilder.LadeSponsorBilder();
    QFile::remove(verzeichnis.Pfad(DateiName(1)));
    verzeichnis.Schreibe(DateiName(3), KodiereJpeg(Einfarbig(QSize(8, 8), FarbeVon(7))));

    try {
        bilder.PasseFlaecheAn(QSize(680, 158), 2.0, 1.0);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &fehler) {
        EXPECT_THAT(fehler.what(), testing::HasSubstr("Sponsoring1.jpg"));
    }

    ASSERT_EQ(bilder.Flaeche().size(), QSize(680, 158));
    EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(1)));
    EXPECT_EQ(FehlerBeimWechsel(bilder), "");
    EXPECT_EQ(FehlerBeimWechsel(bilder), "");
    EXPECT_EQ(FehlerBeimWechsel(bilder), "");
    EXPECT_TRUE(FarbeEtwa(Mitte(bilder), FarbeVon(7))) << "picture 3 as its file is now";
}

} // namespace
