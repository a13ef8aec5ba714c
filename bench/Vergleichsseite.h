#pragma once

#include <vector>

#include <QStringList>
#include <QWidget>

#include "display/FensterLayout.h"

// The floor under a page turn's paint: one widget as large as the window that paints, with one
// QPainter, the yellow ground and the page's 23 rows (the title row and 22 ranks) of 8 texts each (the
// rank and the seven values) with the lines between them, where the window's layout puts them.
class TVergleichsseite final : public QWidget
{
public:
    TVergleichsseite(const TFensterLayout &layout, QSize groesse);

    // The rows to paint next, each of 8 texts; the widget is repainted.
    void ZeigeSeite(std::vector<QStringList> zeilen);

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    TFensterLayout layout_;
    QPoint ursprung_; // where the layout's top-left corner stands, as on a full screen
    std::vector<QStringList> zeilen_;
};
