#include "display/SponsorBilder.h"

#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include <gmock/gmock.h>

#include "tests/support/JpegTestdaten.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tools/JpegSchreiber.h"


namespace {

// A colour of its own for every picture number up to 124, far enough apart for JPEG's losses:
// five levels each of red, green and blue.
QColor farbeVon(int nr)
{
    static const int stufen[] = {0, 64, 128, 192, 255};
    return QColor(stufen[nr % 5], stufen[nr / 5 % 5], stufen[nr / 25 % 5]);
}

QString dateiName(int nr)
{
    return QStringLiteral("Sponsoring%1.jpg").arg(nr);
}

void legeBilderAn(const TArbeitsVerzeichnis &verzeichnis, const std::vector<int> &nummern)
{
    for (int nr : nummern)
        verzeichnis.schreibe(dateiName(nr), KodiereJpeg(einfarbig(QSize(8, 8), farbeVon(nr))));
}

std::vector<int> einsBis(int n)
{
    std::vector<int> nummern;
    for (int nr = 1; nr <= n; ++nr)
        nummern.push_back(nr);
    return nummern;
}

QRgb mitte(const TSponsorBilder &bilder)
{
    return bilder.flaeche().pixel(bilder.flaeche().width() / 2, bilder.flaeche().height() / 2);
}

std::string fehlerBeimWechsel(TSponsorBilder &bilder)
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

TEST(TSponsorBilder, LaedtDenUnterbrochenenLaufAbEinsUndHoechstens98)
{
    const TLadeFall faelle[] = {
        {"none", {}, 0},
        {"1, 2 and 4", {1, 2, 4}, 2},
        {"no number 1", {2, 3}, 0},
        {"1 to 99", einsBis(99), 98},
        {"1 to 120", einsBis(120), 98},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        legeBilderAn(verzeichnis, fall.nummern);
        TSponsorBilder bilder;

        bilder.LadeSponsorBilder();

        EXPECT_EQ(bilder.maxImageNr(), fall.maxImageNr);
        EXPECT_EQ(bilder.imageNr(), fall.maxImageNr + 1);
        ASSERT_EQ(bilder.gezeichnet(), fall.maxImageNr > 0);
        if (bilder.gezeichnet()) {
            EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(1)));
        }
    }
}

TEST(TSponsorBilder, OhneBilderZeigtDieFlaecheNichtsUndDerWechselTutNichts)
{
    TArbeitsVerzeichnis verzeichnis;
    TSponsorBilder bilder;
    bilder.LadeSponsorBilder();

    bilder.WechsleSponsorBild();

    EXPECT_FALSE(bilder.gezeichnet());
    EXPECT_TRUE(bilder.flaeche().isNull());
    EXPECT_EQ(bilder.imageNr(), 1);
}

// The first change wraps round to picture 1 and draws it again, then 2 follows, and so on.
TEST(TSponsorBilder, WechseltReihumDurchAlleGeladenenBilder)
{
    const TLadeFall faelle[] = {
        {"one picture", {1}, 1},
        {"1, 2 and 4", {1, 2, 4}, 2},
        {"1 to 120", einsBis(120), 98},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        legeBilderAn(verzeichnis, fall.nummern);
        TSponsorBilder bilder;
        bilder.LadeSponsorBilder();

        for (int wechsel = 0; wechsel < 2 * fall.maxImageNr + 1; ++wechsel) {
            SCOPED_TRACE(wechsel);
            bilder.WechsleSponsorBild();
            const int erwartet = wechsel % fall.maxImageNr + 1;
            ASSERT_EQ(bilder.imageNr(), erwartet);
            ASSERT_TRUE(farbeEtwa(mitte(bilder), farbeVon(erwartet)));
        }
    }
}

bool weissesBand(const QImage &bild, int breite)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if ((x < breite || y < breite) && bild.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// A tall picture stretched into the wide area fills it to every edge: proportions are not kept.
// At start-up the margin on the left and top is 6 pixels; from the first change on it is 1.
TEST(TSponsorBilder, StrecktDasBildInDasRechteckUndLaesstDenRandWeiss)
{
    const std::array<QColor, 4> farben{QColor(220, 30, 30), QColor(30, 200, 40), QColor(20, 40, 210),
                                       QColor(240, 200, 0)};
    for (const QSize flaeche : {QSize(340, 79), QSize(680, 158)}) {
        SCOPED_TRACE(flaeche.width());
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.schreibe(dateiName(1), KodiereJpeg(geviertelt(QSize(40, 200), farben)));
        TSponsorBilder bilder(flaeche);
        const int rechts = flaeche.width() - 1;
        const int unten = flaeche.height() - 1;

        bilder.LadeSponsorBilder();

        ASSERT_EQ(bilder.flaeche().size(), flaeche);
        EXPECT_TRUE(weissesBand(bilder.flaeche(), 6));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(6, 6), farben[0]));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(rechts, 6), farben[1]));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(6, unten), farben[2]));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(rechts, unten), farben[3]));

        bilder.WechsleSponsorBild();

        EXPECT_TRUE(weissesBand(bilder.flaeche(), 1));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(1, 1), farben[0]));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(5, 5), farben[0]));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(rechts, 1), farben[1]));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(1, unten), farben[2]));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(rechts, unten), farben[3]));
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
TEST(TSponsorBilder, EinFehlerBeimLadenBeendetDenLauf)
{
    const QByteArray gut = KodiereJpeg(einfarbig(QSize(8, 8), farbeVon(1)));
    const TLadeFehler faelle[] = {
        {"text as picture 1", 1, "Kein Bild", "JPEG-Fehler #53 (Sponsoring1.jpg)."},
        {"text as picture 2", 2, "Kein Bild", "JPEG-Fehler #53 (Sponsoring2.jpg)."},
        {"picture 1 empty", 1, QByteArray(), "JPEG-Fehler #42 (Sponsoring1.jpg)."},
        {"picture 1 undecodable", 1, ohneQuantisierungstabelle(gut), "JPEG-Fehler #52 (Sponsoring1.jpg)."},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        legeBilderAn(verzeichnis, {1, 2, 3});
        verzeichnis.schreibe(dateiName(fall.nummer), fall.inhalt);
        TSponsorBilder bilder;

        try {
            bilder.LadeSponsorBilder();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &fehler) {
            EXPECT_STREQ(fehler.what(), fall.meldung);
        }

        EXPECT_EQ(bilder.maxImageNr(), fall.nummer);
        EXPECT_EQ(bilder.imageNr(), fall.nummer);
    }
}

// Start-up stops the timer after such a failure; should the pictures be changed anyway, the slot
// that failed stays empty and shows nothing.
TEST(TSponsorBilder, DerSlotEinesFehlgeschlagenenBildesZeigtNichts)
{
    TArbeitsVerzeichnis verzeichnis;
    legeBilderAn(verzeichnis, {1, 3});
    verzeichnis.schreibe(dateiName(2), "Kein Bild");
    TSponsorBilder bilder;
    EXPECT_THROW(bilder.LadeSponsorBilder(), std::runtime_error);

    EXPECT_EQ(fehlerBeimWechsel(bilder), "");
    EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(1)));
    EXPECT_EQ(fehlerBeimWechsel(bilder), "");
    EXPECT_EQ(bilder.imageNr(), 2);
    EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(1)));
    EXPECT_EQ(fehlerBeimWechsel(bilder), "");
    EXPECT_EQ(bilder.imageNr(), 1);
}

struct TWechselFall
{
    const char *name;
    QByteArray bild2;
    const char *meldung;
};

// Picture 2's damage shows when it is first changed to, after image_nr has moved to 2: the next
// change goes on with picture 3, and picture 2's later turns report nothing.
TEST(TSponsorBilder, EinDekodierfehlerBeimWechselKommtEinmalUndDerWechselGehtWeiter)
{
    const QByteArray gut = KodiereJpeg(geviertelt(QSize(64, 64), {farbeVon(2), farbeVon(2), farbeVon(7), farbeVon(7)}));
    const TWechselFall faelle[] = {
        {"undefined quantisation table", ohneQuantisierungstabelle(gut), "JPEG-Fehler #52 (Sponsoring2.jpg)."},
        {"empty file", QByteArray(), "JPEG-Fehler #42 (Sponsoring2.jpg)."},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        legeBilderAn(verzeichnis, {1, 3});
        verzeichnis.schreibe(dateiName(2), fall.bild2);
        TSponsorBilder bilder;
        bilder.LadeSponsorBilder();
        ASSERT_EQ(bilder.maxImageNr(), 3);

        EXPECT_EQ(fehlerBeimWechsel(bilder), "");
        EXPECT_EQ(fehlerBeimWechsel(bilder), fall.meldung);
        EXPECT_EQ(bilder.imageNr(), 2);
        EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(1)));
        EXPECT_EQ(fehlerBeimWechsel(bilder), "");
        EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(3)));
        EXPECT_EQ(fehlerBeimWechsel(bilder), "");
        EXPECT_EQ(fehlerBeimWechsel(bilder), "");
        EXPECT_EQ(bilder.imageNr(), 2);
        EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(1)));
    }
}

// A premature end of the data is only a warning: the picture is drawn, what is missing filled in.
TEST(TSponsorBilder, EinAbgeschnittenesBildWirdOhneFehlerGezeigt)
{
    TArbeitsVerzeichnis verzeichnis;
    legeBilderAn(verzeichnis, {1});
    verzeichnis.schreibe(dateiName(2), abgeschnitten(KodiereJpeg(
                                           geviertelt(QSize(64, 64), {farbeVon(2), farbeVon(2), farbeVon(7), farbeVon(7)}))));
    TSponsorBilder bilder;
    bilder.LadeSponsorBilder();

    EXPECT_EQ(fehlerBeimWechsel(bilder), "");
    EXPECT_EQ(fehlerBeimWechsel(bilder), "");

    EXPECT_EQ(bilder.imageNr(), 2);
    EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(170, 10), farbeVon(2)));
}

// Stripes two pixels wide: the eye sees them at four times the designed area's size, and at the
// designed size they decode to grey.
QImage gestreift(QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    for (int x = 0; x < groesse.width(); ++x)
        for (int y = 0; y < groesse.height(); ++y)
            bild.setPixel(x, y, x / 2 % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return bild;
}

// How far apart the lightest and the darkest of twenty pixels of one row are.
int kontrast(const QImage &bild, int x, int y)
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
TEST(TSponsorBilder, EineGroessereFlaecheDekodiertDasBildNeuInIhrerGroesse)
{
    const TFlaechenFall faelle[] = {
        {"factor 4", QSize(1360, 316), 4.0, 1.0},
        {"pixel ratio 4", QSize(340, 79), 1.0, 4.0},
        {"factor 2 at pixel ratio 2", QSize(680, 158), 2.0, 2.0},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.schreibe(dateiName(1), KodiereJpeg(gestreift(QSize(1360, 316)), {.qualitaet = 95}));
        legeBilderAn(verzeichnis, {2});
        TSponsorBilder bilder;
        bilder.LadeSponsorBilder();
        ASSERT_LT(kontrast(bilder.flaeche(), 100, 40), 60) << "at the designed size the stripes are grey";

        bilder.PasseFlaecheAn(fall.flaeche, fall.faktor, fall.pixelVerhaeltnis);

        const QImage &flaeche = bilder.flaeche();
        ASSERT_EQ(flaeche.size(), QSize(1360, 316));
        EXPECT_EQ(flaeche.devicePixelRatio(), fall.pixelVerhaeltnis);
        EXPECT_TRUE(weissesBand(flaeche, 24)) << "the margin of six, four times as wide";
        EXPECT_GT(kontrast(flaeche, 400, 160), 150) << "the stripes show";

        bilder.WechsleSponsorBild();
        bilder.WechsleSponsorBild();
        bilder.PasseFlaecheAn(QSize(340, 79), 1.0, 1.0);
        EXPECT_EQ(bilder.flaeche().size(), QSize(340, 79));
        EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(2))) << "the picture on show is drawn again, not the next";
        EXPECT_TRUE(weissesBand(bilder.flaeche(), 1));
        EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(1, 1), farbeVon(2))) << "with the margin of the ticks";
    }
}

// Before the first picture nothing is drawn, and the new size waits for it.
TEST(TSponsorBilder, DieNeueGroesseGiltAuchFuerDieErstenBilder)
{
    TArbeitsVerzeichnis verzeichnis;
    legeBilderAn(verzeichnis, {1});
    TSponsorBilder bilder;
    bilder.PasseFlaecheAn(QSize(510, 119), 1.5, 1.0);
    EXPECT_FALSE(bilder.gezeichnet());

    bilder.LadeSponsorBilder();

    ASSERT_EQ(bilder.flaeche().size(), QSize(510, 119));
    EXPECT_TRUE(weissesBand(bilder.flaeche(), 9));
    EXPECT_TRUE(farbeEtwa(bilder.flaeche().pixel(9, 9), farbeVon(1)));
}

// A file gone since start-up cannot be decoded anew: its picture stays as it was, the others are
// read again, and the failure is reported once all have been tried.
TEST(TSponsorBilder, EinVerschwundenesBildBleibtWieEsWarUndDerFehlerKommtZuletzt)
{
    TArbeitsVerzeichnis verzeichnis;
    legeBilderAn(verzeichnis, {1, 2, 3});
    TSponsorBilder bilder;
    bilder.LadeSponsorBilder();
    QFile::remove(verzeichnis.pfad(dateiName(1)));
    verzeichnis.schreibe(dateiName(3), KodiereJpeg(einfarbig(QSize(8, 8), farbeVon(7))));

    try {
        bilder.PasseFlaecheAn(QSize(680, 158), 2.0, 1.0);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &fehler) {
        EXPECT_THAT(fehler.what(), testing::HasSubstr("Sponsoring1.jpg"));
    }

    ASSERT_EQ(bilder.flaeche().size(), QSize(680, 158));
    EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(1)));
    EXPECT_EQ(fehlerBeimWechsel(bilder), "");
    EXPECT_EQ(fehlerBeimWechsel(bilder), "");
    EXPECT_EQ(fehlerBeimWechsel(bilder), "");
    EXPECT_TRUE(farbeEtwa(mitte(bilder), farbeVon(7))) << "picture 3 as its file is now";
}

} // namespace
