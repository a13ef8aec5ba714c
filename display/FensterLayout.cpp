/*
 * Scales the fixed 96-dpi layout by one factor and finds the factor at which the whole window
 * fits.
 */
#include "display/FensterLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// Arial, and where it is missing the metric-compatible Liberation Sans that fontconfig puts in its place.
const QString schriftart = QStringLiteral("Arial");
} // namespace

int TFensterLayout::Pixel(int wert) const
{
    // Rounds halves away from zero: at factor 1.5, 757 gives 1135.5 and so 1136, and -2 gives -3.
    return int(std::lround(wert * faktor_));
}

QRect TFensterLayout::Rechteck(const TLage &lage) const
{
    return QRect(Pixel(lage.links), Pixel(lage.oben), Pixel(lage.breite), Pixel(lage.hoehe));
}

QSize TFensterLayout::Groesse(const TLage &lage) const
{
    return QSize(Pixel(lage.breite), Pixel(lage.hoehe));
}

QFont TFensterLayout::Schrift(const TLage &lage) const
{
    QFont font(schriftart);
    font.setPixelSize(Pixel(lage.schrift > 0 ? lage.schrift : Lage::SFSchuetzen.schrift));
    font.setBold(lage.fett);
    return font;
}

double EinpassFaktor(QSize platz)
{
    if (platz.isEmpty())
        return 1.0;
    // The tighter direction decides: 1920 x 1080 gives min(1.521, 1.427), so the height sets the
    // factor.
    return std::min(double(platz.width()) / Lage::SFSchuetzen.breite, double(platz.height()) / Lage::SFSchuetzen.hoehe);
}
