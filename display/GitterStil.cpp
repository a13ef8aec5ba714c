/*
 * Draws scroll bars in two passes and leaves the rest to the base style. drawComplexControl copies
 * the groove picture that Rinne keeps, then has the base style paint the same bar without its
 * groove. Rinne paints a new picture only when the size, state or palette differs from the kept
 * one.
 */
#include "display/GitterStil.h"

#include <cmath>

#include <QPainter>

namespace {

bool Deckend(const QImage &bild)
{
    for (int y = 0; y < bild.height(); ++y) {
        // Reading pixels as QRgb needs a 32-bit format, which Rinne's image has.
        const auto *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            if (qAlpha(zeile[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

TGitterStil::TGitterStil(QObject *eltern)
{
    setParent(eltern);
}

int TGitterStil::pixelMetric(PixelMetric metrik, const QStyleOption *option, const QWidget *widget) const
{
    // A negative width, the initial -1, means none was set, and the base style's own applies.
    if (metrik == PM_ScrollBarExtent && rollbalkenBreite_ >= 0)
        return rollbalkenBreite_;
    return QProxyStyle::pixelMetric(metrik, option, widget);
}

void TGitterStil::drawComplexControl(ComplexControl steuerelement, const QStyleOptionComplex *option, QPainter *maler,
                                     const QWidget *widget) const
{
    const auto *balken = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // The picture is copied pixel for pixel: only where the painter moves by whole device pixels.
    const QTransform lage = maler->deviceTransform();
    const bool kopierbar = lage.type() <= QTransform::TxTranslate && lage.dx() == std::floor(lage.dx())
        && lage.dy() == std::floor(lage.dy());
    // The base style paints alone when the groove was not asked for, the painter scales or stands
    // at a fractional offset, or the bars are transient.
    if (steuerelement != CC_ScrollBar || !balken || !(balken->subControls & SC_ScrollBarGroove) || !kopierbar
        || styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(steuerelement, option, maler, widget);
        return;
    }
    maler->drawPixmap(balken->rect.topLeft(), Rinne(*balken, widget));
    QStyleOptionSlider darueber(*balken);
    darueber.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(steuerelement, &darueber, maler, widget);
}

const QPixmap &TGitterStil::Rinne(const QStyleOptionSlider &balken, const QWidget *widget) const
{
    const TRinnenArt art{balken.rect.size(), balken.state, balken.palette.cacheKey()};
    // One slot for each orientation: a differing bar of the same orientation replaces the picture,
    // so the returned reference must be used before the next call.
    TRinne &rinne = rinnen_[balken.orientation == Qt::Horizontal ? 0 : 1];
    if (rinne.art == art && !rinne.bild.isNull())
        return rinne.bild;
    rinne.art = art;
    QImage bild(art.groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; cleared, those the style leaves unpainted stay
    // transparent and Deckend finds them.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    QStyleOptionSlider nurRinne(balken);
    nurRinne.rect = QRect(QPoint(0, 0), art.groesse);
    nurRinne.subControls = SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(CC_ScrollBar, &nurRinne, &maler, widget);
    maler.end();
    // A groove that covers its whole area is copied, not blended: a copy needs no threads.
    rinne.bild = QPixmap::fromImage(Deckend(bild) ? bild.convertToFormat(QImage::Format_RGB32) : bild);
    return rinne.bild;
}
