#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include <gmock/gmock.h>

#include "bilder/JpegFehler.h"
#include "tests/support/FensterTest.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/JpegSchreiber.h"

namespace {

const QColor grau(160, 160, 160);
// What libjpeg puts where the data has run out: blocks of zeros, the middle grey.
const QColor mittelgrau(128, 128, 128);
const QColor weiss(255, 255, 255);

// The box without a Rangliste.ini: libjpeg's number alone.
QString JpegMeldung(int code)
{
    return QString::fromStdString("JPEG-Fehler #" + std::to_string(code) + ".");
}

struct TBildFall
{
    const char *name;
    QByteArray datei;
    QString meldung; // the start-up failure it is, empty for none
    // What the sponsor area shows in its middle; none: the area stays empty. A picture that fails as
    // it is drawn leaves the area's white surface.
    std::optional<QColor> farbe;
};

// The first sponsor picture in every shape a file may have, in the running display. A failure
// with it is a start-up failure: the timer does not start. A picture that loads is shown, and the
// ticks go on with it and the next one.
class FeindlicheBilder : public TFensterTest
{
protected:
    QLabel *Sponsorflaeche() const { return Steuerelement<QLabel>("Image2"); }
    QRgb Mitte() const { return Sponsorflaeche()->pixmap().toImage().pixel(170, 40); }

    void PruefeFall(const TBildFall &fall, const TArbeitsVerzeichnis &ort)
    {
        LegeEventAn(ort, Rangfolge(3));
        ort.Schreibe(QStringLiteral("Sponsoring1.jpg"), fall.datei);
        ort.Schreibe(QStringLiteral("Sponsoring2.jpg"), KodiereJpeg(Einfarbig(QSize(100, 30), testGruen)));
        Oeffne();

        EXPECT_EQ(Meldungen(), fall.meldung.isEmpty() ? QStringList() : QStringList{fall.meldung});
        EXPECT_EQ(Feld("AnzahlRecords")->text(), "3") << "the first show runs in any case";
        ASSERT_EQ(Timer()->isActive(), fall.meldung.isEmpty());
        if (!fall.meldung.isEmpty()) {
            if (fall.farbe) {
                EXPECT_TRUE(FarbeEtwa(Mitte(), *fall.farbe));
            } else {
                EXPECT_TRUE(Sponsorflaeche()->pixmap().isNull());
            }
            return;
        }
        ASSERT_FALSE(Sponsorflaeche()->pixmap().isNull());
        const QRgb mitte = Mitte();
        if (fall.farbe) {
            EXPECT_TRUE(FarbeEtwa(mitte, *fall.farbe));
        }
        Tick();
        EXPECT_EQ(Mitte(), mitte) << "the first tick draws the first picture again, decoded once";
        Tick();
        EXPECT_TRUE(FarbeEtwa(Mitte(), testGruen)) << "the ticks go on to the next picture";
        EXPECT_TRUE(Meldungen().isEmpty());
    }
};

TEST_F(FeindlicheBilder, EveryPictureFileHasItsOutcomeInTheDisplay)
{
    const QByteArray rotesBild = KodiereJpeg(Einfarbig(QSize(100, 30), testRot));
    const QByteArray riesig = KodiereJpeg(Einfarbig(QSize(8, 8), testRot), {90, false, farben_grau});
    const QByteArray riesigProgressiv = KodiereJpeg(Einfarbig(QSize(8, 8), testRot), {90, true, farben_grau});
    const std::vector<TBildFall> faelle{
        {"a baseline picture", rotesBild, {}, testRot},
        // libjpeg takes the early end for a warning and fills in what is missing.
        {"truncated in the scan data",
         Abgeschnitten(KodiereJpeg(Einfarbig(QSize(100, 60), testRot))),
         {},
         std::nullopt},
        // An empty file has no header to read at load: its error comes at the first draw.
        {"zero bytes", QByteArray(), JpegMeldung(JERR_INPUT_EMPTY), weiss},
        {"zero by zero pixels", MitGroesse(rotesBild, 0, 0), JpegMeldung(JERR_EMPTY_IMAGE), std::nullopt},
        // Too slow to decode, whatever the file holds: refused like a size libjpeg cannot take.
        {"65000 x 65000 declared", MitGroesse(riesig, 65000, 65000), JpegMeldung(JERR_IMAGE_TOO_BIG), std::nullopt},
        {"65000 x 65000 declared, progressive", MitGroesse(riesigProgressiv, 65000, 65000),
         JpegMeldung(JERR_IMAGE_TOO_BIG), std::nullopt},
        // The most a picture may have: decoded at an eighth and averaged down as it comes.
        {"16384 x 16384 declared", MitGroesse(riesig, 16384, 16384), {}, mittelgrau},
        // Progressive needs every coefficient at once: 512 MB, which libjpeg's memory limit refuses.
        {"16384 x 16384 declared, progressive", MitGroesse(riesigProgressiv, 16384, 16384),
         JpegMeldung(JERR_NO_BACKING_STORE), weiss},
        {"progressive", KodiereJpeg(Einfarbig(QSize(100, 30), testRot), {90, true, farben_rgb}), {}, testRot},
        {"Adobe CMYK", KodiereJpeg(Einfarbig(QSize(100, 30), testBlau), {90, false, farben_cmyk}), {}, testBlau},
        {"Adobe YCCK", KodiereJpeg(Einfarbig(QSize(100, 30), testBlau), {90, false, farben_ycck}), {}, testBlau},
        {"greyscale", KodiereJpeg(Einfarbig(QSize(100, 30), grau), {90, false, farben_grau}), {}, grau},
        // libjpeg reads the marker after it from there on, passing over the bytes in between.
        {"an APP0 length of 1", MitSegmentLaenge(rotesBild, jpegApp0, 1), {}, testRot},
        {"an APP0 length past the end", MitSegmentLaenge(rotesBild, jpegApp0, 0xffff), JpegMeldung(JERR_NO_IMAGE),
         std::nullopt},
        {"a DQT length of 3", MitSegmentLaenge(rotesBild, jpegDqt, 3), JpegMeldung(JERR_BAD_LENGTH), std::nullopt},
        {"a frame header length too short", MitSegmentLaenge(rotesBild, jpegSof0, 9), JpegMeldung(JERR_BAD_LENGTH),
         std::nullopt},
    };
    for (const TBildFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every case in a working directory and a window of its own.
        const TArbeitsVerzeichnis ort;
        PruefeFall(fall, ort);
        fenster.reset();
    }
}

// The top rows arrived: they show; the rest is libjpeg's grey.
TEST_F(FeindlicheBilder, ATruncatedPictureShowsWhatArrived)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    verzeichnis.Schreibe(QStringLiteral("Sponsoring1.jpg"),
                         Abgeschnitten(KodiereJpeg(Einfarbig(QSize(100, 60), testRot))));
    Oeffne();
    const QImage flaeche = Sponsorflaeche()->pixmap().toImage();
    EXPECT_TRUE(FarbeEtwa(flaeche.pixel(170, 8), testRot));
    EXPECT_TRUE(FarbeEtwa(flaeche.pixel(170, 76), mittelgrau));
}

} // namespace
