#include <cmath>
#include <vector>

#include <QImage>
#include <QRect>

#include <gmock/gmock.h>

#include "tests/e2e/EndeZuEnde.h"

namespace {

// A full HD television, and the display told to fill it: two lines in Rangliste.ini.
class Vollbild : public EndeZuEnde
{
protected:
    Vollbild()
    {
        bildschirmGroesse = QSize(1920, 1080);
        bereitstellung = "[Anzeige]\nSkalierung = Bildschirm\nVollbild = ja\n";
    }
};

// The height decides on a 16:9 screen.
constexpr double faktor = 1080.0 / 757;

int Skaliert(int wert)
{
    return int(std::lround(wert * faktor));
}

// The layout, 1800 x 1080 at this factor, stands in the middle of the screen's width.
const int links = (1920 - Skaliert(1262)) / 2;

QRect Entworfen(int x, int y, int breite, int hoehe)
{
    return QRect(links + Skaliert(x), Skaliert(y), Skaliert(breite), Skaliert(hoehe));
}

// The rows of the rank column where its lines are drawn, down one column of pixels; the title row's
// shading is lighter.
std::vector<int> Zeilenlinien(const QImage &bild, int x, int von, int bis)
{
    std::vector<int> linien;
    for (int y = von; y < bis; ++y)
        if (qGray(bild.pixel(x, y)) < 220 && (linien.empty() || linien.back() != y - 1))
            linien.push_back(y);
    return linien;
}

bool Bemalt(const QImage &bild)
{
    return bild.size() == QSize(1920, 1080) && bild.pixel(10, 540) == qRgb(255, 255, 0)
        && Dunkle(bild, Entworfen(60, 30, 1199, 600)) > 5000;
}

TEST_F(Vollbild, TheWindowCoversTheScreenAndShowsTheLayoutFittedToIt)
{
    EXPECT_EQ(sitzung->FensterRechteck(*fenster), QRect(0, 0, 1920, 1080));
    EXPECT_FALSE(sitzung->SichtbaresFenster(QStringLiteral("Rangliste"))) << "an error box";

    const QImage bild = ZeigtBald(Bemalt);
    ASSERT_TRUE(Bemalt(bild)) << "not painted";

    // The yellow ground left and right of the layout, which fills the height.
    EXPECT_EQ(Gelbe(bild, QRect(0, 0, links - 4, 1080)), (links - 4) * 1080);
    EXPECT_EQ(Gelbe(bild, QRect(links + Skaliert(1262) + 2, 0, links - 2, 1080)), (links - 2) * 1080);

    // The rank column's lines, from the title row's down through 22 rows, at the factor's row height.
    const int titelLinie = Skaliert(1) + Skaliert(27);
    const std::vector<int> linien = Zeilenlinien(bild, links + Skaliert(5), titelLinie - 3,
                                                 titelLinie + 22 * Skaliert(27) + 3);
    ASSERT_EQ(linien.size(), 23u) << testing::PrintToString(linien);
    EXPECT_NEAR(linien.front(), titelLinie, 2);
    for (std::size_t i = 1; i < linien.size(); ++i)
        EXPECT_EQ(linien[i] - linien[i - 1], Skaliert(27)) << "between lines " << i - 1 << " and " << i;

    // The logo's emblem, the sponsor picture and "Teilnehmer" where the factor puts them.
    EXPECT_GT(Dunkle(bild, Entworfen(2 + 29, 664 + 29, 10, 10)), Skaliert(10) * Skaliert(10) / 2)
        << "the emblem's centre";
    const QRect sponsor = Entworfen(206, 652, 340, 79);
    EXPECT_LT(Gelbe(bild, sponsor), sponsor.width() * sponsor.height() / 10);
    EXPECT_GT(Farben(bild, sponsor), 50);
    EXPECT_GT(Dunkle(bild, Entworfen(615, 711, 73, 16)), 400) << "the label's bold text, 19 pixels high";
}

} // namespace
