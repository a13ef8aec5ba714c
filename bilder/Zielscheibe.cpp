/*
 * Paints the target afresh for each of seven pixel sizes and gathers the pixmaps in one icon, so
 * none of these sizes is scaled from another.
 */
#include "bilder/Zielscheibe.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Zielscheibe(int groesse)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    const QPointF mitte(groesse / 2.0, groesse / 2.0);
    const qreal radius = groesse / 2.0 - 0.5;
    constexpr int ringe = 5;
    // From the outside in, as each filled disc covers the middle of the one before: at size 16 the
    // radii are 7.5, 6, 4.5, 3 and 1.5.
    for (int ring = 0; ring < ringe; ++ring) {
        const qreal r = radius * (ringe - ring) / ringe;
        const bool schwarz = ring >= 2;
        maler.setPen(QPen(schwarz ? Qt::white : Qt::black, std::max(1.0, groesse / 48.0)));
        maler.setBrush(schwarz ? Qt::black : Qt::white);
        maler.drawEllipse(mitte, r, r);
    }
    maler.setPen(QPen(Qt::red, std::max(1.0, groesse / 32.0)));
    maler.drawLine(QPointF(mitte.x(), 0), QPointF(mitte.x(), groesse));
    maler.drawLine(QPointF(0, mitte.y()), QPointF(groesse, mitte.y()));
    return bild;
}

} // namespace

QIcon ZielscheibenSymbol()
{
    QIcon symbol;
    for (int groesse : {16, 24, 32, 48, 64, 128, 256})
        symbol.addPixmap(Zielscheibe(groesse));
    return symbol;
}
