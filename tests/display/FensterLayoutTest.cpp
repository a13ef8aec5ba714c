/*
 * Tests the arithmetic that scales the window, without opening one. EinpassFaktor turns the
 * available space into a factor, and TFensterLayout applies that factor to the rectangles, fonts
 * and lengths of the layout table. The first test feeds one into the other, so rounding is checked
 * along with the factor.
 */
#include "display/FensterLayout.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct TEinpassFall
{
    const char *name;
    QSize platz;
    double faktor;
};

// The largest factor at which 1262 x 757 fits: the tighter of width and height decides.
TEST(FensterLayout, FitsTheWholeWindowIntoTheSpaceWithItsProportions)
{
    // For 1920 x 1080 the width would allow 1920 / 1262, about 1.52, and the height 1080 / 757,
    // about 1.43, so the smaller one wins. A space without area yields 1, which avoids a factor of
    // 0.
    const TEinpassFall faelle[] = {
        {"the designed size", QSize(1262, 757), 1.0},
        {"full HD, the height decides", QSize(1920, 1080), 1080.0 / 757},
        {"4K", QSize(3840, 2160), 2160.0 / 757},
        {"twice the designed size", QSize(2524, 1514), 2.0},
        {"a tall space, the width decides", QSize(1262, 2000), 1.0},
        {"portrait full HD", QSize(1080, 1920), 1080.0 / 1262},
        {"a projector of 1024 x 768", QSize(1024, 768), 1024.0 / 1262},
        {"an ultrawide screen", QSize(3440, 1440), 1440.0 / 757},
        {"no space to measure", QSize(), 1.0},
        {"an empty space", QSize(0, 1080), 1.0},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const double faktor = EinpassFaktor(fall.platz);
        EXPECT_DOUBLE_EQ(faktor, fall.faktor);
        // At factor 1 the window is larger than an empty space, so the size checks below cannot
        // hold for it.
        if (fall.platz.isEmpty())
            continue;
        const QSize fenster = TFensterLayout(faktor).Groesse(Lage::SFSchuetzen);
        EXPECT_LE(fenster.width(), fall.platz.width());
        EXPECT_LE(fenster.height(), fall.platz.height());
        EXPECT_TRUE(fenster.width() == fall.platz.width() || fenster.height() == fall.platz.height())
            << "one side fills the space: " << fenster.width() << " x " << fenster.height();
    }
}

// Every position, size and font passes through the factor, rounded to whole pixels.
TEST(FensterLayout, ScalesPositionsSizesAndFontsByItsFactor)
{
    const TFensterLayout layout(1.5);
    EXPECT_EQ(layout.Rechteck(Lage::DBGridSF), QRect(90, 2, 1799, 972));
    // Negative positions are scaled as well: this control starts left of the window's edge.
    EXPECT_EQ(layout.Rechteck(Lage::RangNr), QRect(-3, 2, 92, 972));
    EXPECT_EQ(layout.Schrift(Lage::DBGridSF).pixelSize(), 29);
    EXPECT_EQ(layout.Schrift(Lage::Label2).pixelSize(), 18);
    // 13 times 1.5 is 19.5 and gives 20, so halves round up.
    EXPECT_EQ(layout.Schrift(Lage::Image1).pixelSize(), 20) << "the window's font of 13";
    EXPECT_TRUE(layout.Schrift(Lage::LabelTeilnehmer).bold());
    // A row of 27 pixels becomes 40.5 and is rounded up to 41.
    EXPECT_EQ(layout.Pixel(Lage::zeilenHoehe), 41);
    // Without an argument the factor is 1 and the table's numbers come back unchanged.
    EXPECT_EQ(TFensterLayout().Rechteck(Lage::Image2), QRect(206, 652, 340, 79));
}

} // namespace
