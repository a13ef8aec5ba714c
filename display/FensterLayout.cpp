#include "display/FensterLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// Arial, and where it is missing the metric-compatible Liberation Sans that fontconfig puts in its place.
const QString schriftart = QStringLiteral("Arial");
} // namespace

int TFensterLayout::pixel(int wert) const
{
    return int(std::lround(wert * faktor_));
}

QRect TFensterLayout::rechteck(const TLage &lage) const
{
    return QRect(pixel(lage.links), pixel(lage.oben), pixel(lage.breite), pixel(lage.hoehe));
}

QSize TFensterLayout::groesse(const TLage &lage) const
{
    return QSize(pixel(lage.breite), pixel(lage.hoehe));
}

QFont TFensterLayout::schrift(const TLage &lage) const
{
    QFont font(schriftart);
    font.setPixelSize(pixel(lage.schrift > 0 ? lage.schrift : Lage::SFSchuetzen.schrift));
    font.setBold(lage.fett);
    return font;
}

double EinpassFaktor(QSize platz)
{
    if (platz.isEmpty())
        return 1.0;
    return std::min(double(platz.width()) / Lage::SFSchuetzen.breite, double(platz.height()) / Lage::SFSchuetzen.hoehe);
}
