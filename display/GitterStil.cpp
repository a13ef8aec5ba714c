#include "display/GitterStil.h"

TGitterStil::TGitterStil(QObject *eltern)
{
    setParent(eltern);
}

int TGitterStil::pixelMetric(PixelMetric metrik, const QStyleOption *option, const QWidget *widget) const
{
    if (metrik == PM_ScrollBarExtent && rollbalkenBreite_ >= 0)
        return rollbalkenBreite_;
    return QProxyStyle::pixelMetric(metrik, option, widget);
}
