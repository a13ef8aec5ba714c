#include <gmock/gmock.h>

#include <QLabel>

#include "tests/display/FensterTest.h"
#include "tests/display/JpegTestdaten.h"
#include "tools/JpegSchreiber.h"

class SponsorAnzeige : public TFensterTest
{
protected:
    void SchreibeSponsor(int nr, QColor farbe) const
    {
        verzeichnis.schreibe(QStringLiteral("Sponsoring%1.jpg").arg(nr), KodiereJpeg(einfarbig(QSize(100, 30), farbe)));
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
    EXPECT_TRUE(farbeEtwa(flaeche.pixel(5, 5), Qt::white)) << "a margin of six on the left and top at start-up";
    EXPECT_TRUE(farbeEtwa(flaeche.pixel(6, 6), Qt::red));
    EXPECT_TRUE(farbeEtwa(flaeche.pixel(339, 78), Qt::red));

    const QColor folge[] = {Qt::red, Qt::blue, Qt::red, Qt::blue};
    for (const QColor &farbe : folge) {
        Tick();
        flaeche = Sponsorflaeche();
        EXPECT_TRUE(farbeEtwa(flaeche.pixel(1, 1), farbe)) << farbe.name().toStdString();
        EXPECT_TRUE(farbeEtwa(flaeche.pixel(0, 0), Qt::white)) << "the one-pixel margin of the ticks";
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
    EXPECT_TRUE(farbeEtwa(logo.pixel(1, 1), QColor(255, 255, 0), 30)) << "the banner's yellow ground";
    int andere = 0;
    for (int x = 0; x < logo.width(); ++x)
        for (int y = 0; y < logo.height(); ++y)
            andere += !farbeEtwa(logo.pixel(x, y), QColor(255, 255, 0), 60);
    EXPECT_GT(andere, 200) << "the emblem and the name are drawn on it";
}

TEST_F(SponsorAnzeige, APictureThatIsNoJpegStopsStartUpBeforeTheTimer)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    verzeichnis.schreibe(QStringLiteral("Sponsoring1.jpg"), "Dies ist kein Bild.\n");
    Oeffne();
    EXPECT_THAT(Meldungen(), testing::ElementsAre("JPEG-Fehler #53."));
    EXPECT_FALSE(Timer()->isActive());
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "3") << "the first show runs all the same";
}

TEST_F(SponsorAnzeige, WithoutPicturesTheAreaStaysEmptyAndTicksGoOn)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Tick();
    EXPECT_TRUE(Steuerelement<QLabel>("Image2")->pixmap().isNull());
    EXPECT_TRUE(Meldungen().isEmpty());
}
