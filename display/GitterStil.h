#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionSlider>

// The grids' scroll bars take exactly the height that 22 rows and the title row leave, so that the
// result grid shows whole rows only and stays in line with the rank column.
//
// A scroll bar's groove is a gradient over its whole length, which the raster engine fills in tasks
// of its thread pool: at every page turn, for a slider that moved. The groove does not change with
// the slider, so it is painted once into a picture and then copied, with the slider and buttons
// painted over it as the style paints them.
class TGitterStil final : public QProxyStyle
{
    Q_OBJECT

public:
    explicit TGitterStil(QObject *eltern);

    void SetzeRollbalkenBreite(int breite) { rollbalkenBreite_ = breite; }

    int pixelMetric(PixelMetric metrik, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl steuerelement, const QStyleOptionComplex *option, QPainter *maler,
                            const QWidget *widget = nullptr) const override;

private:
    // What a groove looks like depends on no more than this.
    struct TRinnenArt
    {
        QSize groesse;
        QStyle::State zustand;
        qint64 farben = 0;
        bool operator==(const TRinnenArt &) const = default;
    };
    struct TRinne
    {
        TRinnenArt art;
        QPixmap bild;
    };

    const QPixmap &Rinne(const QStyleOptionSlider &balken, const QWidget *widget) const;

    int rollbalkenBreite_ = -1;
    mutable TRinne rinnen_[2]; // horizontal, vertical
};
