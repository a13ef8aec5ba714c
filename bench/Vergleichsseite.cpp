/*
 * Paints a page of the ranking straight onto one widget. The constructor fixes the size and the
 * origin, ZeigeSeite stores the rows and asks for a repaint, and paintEvent later derives all
 * positions from the layout and draws ground, lines and texts in that order.
 */
#include "bench/Vergleichsseite.h"

#include <algorithm>

#include <QPainter>

#include "display/ResultatKolonnen.h"

TVergleichsseite::TVergleichsseite(const TFensterLayout &layout, QSize groesse)
    : layout_(layout)
{
    resize(groesse);
    const QSize entwurf = layout_.Groesse(Lage::SFSchuetzen);
    // Centres the layout; on a widget smaller than the design the origin stays at 0 instead of
    // turning negative.
    ursprung_ = QPoint(std::max(0, (groesse.width() - entwurf.width()) / 2),
                       std::max(0, (groesse.height() - entwurf.height()) / 2));
    // Qt then does not clear the background first, so paintEvent has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVergleichsseite::ZeigeSeite(std::vector<QStringList> zeilen)
{
    zeilen_ = std::move(zeilen);
    // Only queues the repaint; it happens once the event loop runs.
    update();
}

void TVergleichsseite::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.fillRect(rect(), Qt::yellow);
    maler.translate(ursprung_);
    maler.setFont(layout_.Schrift(Lage::DBGridSF));
    const QRect gitter = layout_.Rechteck(Lage::DBGridSF);
    const QRect raenge = layout_.Rechteck(Lage::RangNr);
    const int hoehe = layout_.Pixel(Lage::zeilenHoehe);
    // Vertical edges: 0 and 1 enclose the rank, 2 is where the first value begins, and each column
    // width adds one more, cut off at the grid's right edge.
    std::vector<int> kanten{raenge.left(), raenge.right(), gitter.left() + layout_.Pixel(Lage::zeigerSpalte)};
    for (int breite : kolonnenBreiten)
        kanten.push_back(std::min(kanten.back() + layout_.Pixel(breite), gitter.right()));
    maler.setPen(Qt::gray);
    // One line above each row, the title included, and one below the last: n ranks need n + 2
    // lines.
    for (int zeile = 0; zeile <= Lage::tabellenZeilen + 1; ++zeile)
        maler.drawLine(raenge.left(), gitter.top() + zeile * hoehe, gitter.right(), gitter.top() + zeile * hoehe);
    for (int kante : kanten)
        maler.drawLine(kante, gitter.top(), kante, gitter.top() + (Lage::tabellenZeilen + 1) * hoehe);
    maler.setPen(Qt::black);
    for (std::size_t zeile = 0; zeile < zeilen_.size(); ++zeile) {
        const int oben = gitter.top() + int(zeile) * hoehe;
        // Texts without a column are dropped, since text n above 0 lies between edges n + 1 and n
        // + 2.
        for (int spalte = 0; spalte < zeilen_[zeile].size() && spalte + 2 < int(kanten.size()); ++spalte) {
            // The rank column, then the seven values right of the record indicator.
            const int links = spalte == 0 ? kanten[0] : kanten[spalte + 1];
            const int rechts = spalte == 0 ? kanten[1] : kanten[spalte + 2];
            maler.drawText(QRect(links + 2, oben, rechts - links - 4, hoehe), Qt::AlignLeft | Qt::AlignVCenter,
                           zeilen_[zeile][spalte]);
        }
    }
}
