#include <optional>

#include <QBuffer>
#include <QLabel>

#include <gmock/gmock.h>

#include "tests/support/FensterTest.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/EventDatenbank.h"
#include "tools/JpegSchreiber.h"

class SponsorAnzeige : public TFensterTest
{
protected:
    void SchreibeSponsor(int nr, QColor farbe) const { SchreibeSponsor(verzeichnis, nr, farbe); }
    static void SchreibeSponsor(const TArbeitsVerzeichnis &ort, int nr, QColor farbe)
    {
        ort.Schreibe(QStringLiteral("Sponsoring%1.jpg").arg(nr), KodiereJpeg(Einfarbig(QSize(100, 30), farbe)));
    }
    QImage Sponsorflaeche() const { return Steuerelement<QLabel>("Image2")->pixmap().toImage(); }
};

TEST_F(SponsorAnzeige, TheFirstPictureShowsAtStartUpAndEveryTickShowsTheNext)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    SchreibeSponsor(1, Qt::red);
    SchreibeSponsor(2, Qt::blue);
    Oeffne();

    QImage flaeche = Sponsorflaeche();
    ASSERT_EQ(flaeche.size(), QSize(340, 79));
    EXPECT_TRUE(FarbeEtwa(flaeche.pixel(5, 5), Qt::white)) << "a margin of six on the left and top at start-up";
    EXPECT_TRUE(FarbeEtwa(flaeche.pixel(6, 6), Qt::red));
    EXPECT_TRUE(FarbeEtwa(flaeche.pixel(339, 78), Qt::red));

    const QColor folge[] = {Qt::red, Qt::blue, Qt::red, Qt::blue};
    for (const QColor &farbe : folge) {
        Tick();
        flaeche = Sponsorflaeche();
        EXPECT_TRUE(FarbeEtwa(flaeche.pixel(1, 1), farbe)) << farbe.name().toStdString();
        EXPECT_TRUE(FarbeEtwa(flaeche.pixel(0, 0), Qt::white)) << "the one-pixel margin of the ticks";
    }
    QWidget *sponsor = Steuerelement<QWidget>("Image2");
    QWidget *logo = Steuerelement<QWidget>("Image1");
    const QObjectList &geschwister = sponsor->parentWidget()->children();
    EXPECT_GT(geschwister.indexOf(sponsor), geschwister.indexOf(logo)) << "the sponsor area lies over the logo";
}

TEST_F(SponsorAnzeige, TheLogoShowsItsTopLeftCornerUnscaled)
{
    Oeffne();
    const QImage logo = Steuerelement<QLabel>("Image1")->pixmap().toImage();
    ASSERT_EQ(logo.size(), QSize(205, 68));
    EXPECT_TRUE(FarbeEtwa(logo.pixel(1, 1), QColor(255, 255, 0), 30)) << "the banner's yellow ground";
    int andere = 0;
    for (int x = 0; x < logo.width(); ++x)
        for (int y = 0; y < logo.height(); ++y)
            andere += !FarbeEtwa(logo.pixel(x, y), QColor(255, 255, 0), 60);
    EXPECT_GT(andere, 200) << "the emblem and the name are drawn on it";
}

QByteArray AlsPng(const QImage &bild)
{
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

struct TStartFehler
{
    const char *name;
    int nummer; // of the picture that fails, among Sponsoring1.jpg to Sponsoring3.jpg
    QByteArray inhalt;
    const char *meldung;
    std::optional<QColor> mitte; // what the area shows in its middle; none: the area stays empty
};

// A picture that fails stops start-up before the timer, with libjpeg's error number (the file's name
// is in the log line, and in the box where there is a Rangliste.ini). What was drawn
// before the failure shows: picture 1 when a later one fails, the area's white surface when picture 1
// fails as it is drawn; a picture 1 that fails to load leaves the area empty.
TEST_F(SponsorAnzeige, APictureThatFailsAtStartUpIsReportedAndWhatWasDrawnShows)
{
    const TStartFehler faelle[] = {
        {"text as picture 1", 1, "Dies ist kein Bild.\n", "JPEG-Fehler #53.", std::nullopt},
        {"a PNG as picture 3", 3, AlsPng(Einfarbig(QSize(100, 30), Qt::green)), "JPEG-Fehler #53.", QColor(Qt::red)},
        {"picture 1 empty", 1, QByteArray(), "JPEG-Fehler #42.", QColor(Qt::white)},
    };
    for (const TStartFehler &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const TArbeitsVerzeichnis ort;
        LegeEventAn(ort, Rangfolge(3));
        SchreibeSponsor(ort, 1, Qt::red);
        SchreibeSponsor(ort, 2, Qt::blue);
        ort.Schreibe(QStringLiteral("Sponsoring%1.jpg").arg(fall.nummer), fall.inhalt);
        Oeffne();

        EXPECT_THAT(Meldungen(), testing::ElementsAre(fall.meldung));
        EXPECT_FALSE(Timer()->isActive());
        EXPECT_EQ(Feld("AnzahlRecords")->text(), "3") << "the first show runs all the same";
        if (!fall.mitte) {
            EXPECT_TRUE(Steuerelement<QLabel>("Image2")->pixmap().isNull());
        } else {
            const QImage flaeche = Sponsorflaeche();
            ASSERT_EQ(flaeche.size(), QSize(340, 79));
            EXPECT_TRUE(FarbeEtwa(flaeche.pixel(170, 40), *fall.mitte));
            EXPECT_TRUE(FarbeEtwa(flaeche.pixel(5, 5), Qt::white));
        }
        fenster.reset();
    }
}

// Picture 2 is decoded to its last row before libjpeg meets the damage behind it: the tick reports it
// and shows picture 2, not picture 1 still; the next tick goes on with picture 3.
TEST_F(SponsorAnzeige, APictureThatFailsOnATickShowsWhatWasDecodedOfIt)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    SchreibeSponsor(1, Qt::red);
    verzeichnis.Schreibe(QStringLiteral("Sponsoring2.jpg"),
                         MitZweitemRahmenAmEnde(KodiereJpeg(Einfarbig(QSize(100, 30), Qt::blue))));
    SchreibeSponsor(3, Qt::green);
    Oeffne();
    Tick();
    ASSERT_TRUE(FarbeEtwa(Sponsorflaeche().pixel(170, 40), Qt::red));

    Tick();
    EXPECT_THAT(Meldungen(), testing::ElementsAre("JPEG-Fehler #58."));
    EXPECT_TRUE(FarbeEtwa(Sponsorflaeche().pixel(170, 40), Qt::blue));
    SchliesseMeldung();

    Tick();
    EXPECT_TRUE(FarbeEtwa(Sponsorflaeche().pixel(170, 40), Qt::green));
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_TRUE(Timer()->isActive());
}

TEST_F(SponsorAnzeige, WithoutPicturesTheAreaStaysEmptyAndTicksGoOn)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Tick();
    EXPECT_TRUE(Steuerelement<QLabel>("Image2")->pixmap().isNull());
    EXPECT_TRUE(Meldungen().isEmpty());
}

// The tick that reloads turns the picture once the new rows are shown; a tick whose reload fails goes
// no further and leaves the picture, with or without a restart delay.
TEST_F(SponsorAnzeige, ATickWhoseReloadFailsLeavesThePicture)
{
    const QColor folge[] = {Qt::red, Qt::blue, Qt::green};
    for (const bool wiederanlauf : {false, true}) {
        SCOPED_TRACE(wiederanlauf);
        const TArbeitsVerzeichnis ort;
        LegeEventAn(ort, Rangfolge(3));
        if (wiederanlauf)
            ort.Schreibe(QStringLiteral("Rangliste.ini"), "[Betrieb]\nWiederanlauf = 10\n");
        for (int nr = 1; nr <= 3; ++nr)
            SchreibeSponsor(ort, nr, folge[nr - 1]);
        Oeffne();
        // Each tick that goes through turns to the next picture, the first tick to picture 1.
        int naechstes = 0;
        const auto erwarteGedreht = [&] {
            EXPECT_TRUE(FarbeEtwa(Sponsorflaeche().pixel(170, 40), folge[naechstes]));
            naechstes = (naechstes + 1) % 3;
        };
        Tick();
        erwarteGedreht();

        const auto benenne = [&](const char *von, const char *nach) {
            TEventDatenbank(ort.Pfad(QStringLiteral("fs.fdb")))
                .FuehreAus(QStringLiteral("ALTER TABLE fsschuetzen ALTER COLUMN %1 TO %2").arg(von, nach));
        };
        benenne("Name", "Nachname");
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            if (!Meldungen().isEmpty())
                break; // the tick that reloads has met the query's failure
            erwarteGedreht();
        }
        ASSERT_EQ(Meldungen().size(), 1);
        EXPECT_TRUE(FarbeEtwa(Sponsorflaeche().pixel(170, 40), folge[(naechstes + 2) % 3]))
            << "the failed reload left the picture";
        SchliesseMeldung();

        benenne("Nachname", "Name");
        Tick();
        EXPECT_TRUE(Meldungen().isEmpty());
        erwarteGedreht();
        fenster.reset();
    }
}
