#include "display/SponsorBilder.h"

#include <QFileInfo>
#include <QPainter>
#include <QString>

namespace {

QString sponsorDatei(int nr)
{
    return QStringLiteral("Sponsoring%1.jpg").arg(nr);
}

// Right and bottom lie outside, as in a Windows RECT: 6, 6, 340, 79 covers x 6 to 339.
QRect windowsRechteck(int links, int oben, int rechts, int unten)
{
    return QRect(links, oben, rechts - links, unten - oben);
}

} // namespace

TSponsorBilder::TSponsorBilder(QSize flaechenGroesse)
    : flaechenGroesse_(flaechenGroesse)
{
}

void TSponsorBilder::LadeSponsorBilder()
{
    for (auto &grafik : el_jpg_grafik)
        grafik.reset();
    max_image_nr = 0;
    image_nr = 1;
    // A folder of that name is no picture; it ends the run like a missing file.
    while (QFileInfo(sponsorDatei(image_nr)).isFile() && image_nr < slot_anzahl) {
        max_image_nr = image_nr;
        el_jpg_grafik[image_nr - 1] = TJpegBild::lade(sponsorDatei(image_nr));
        if (image_nr == 1) {
            TR = windowsRechteck(6, 6, flaechenGroesse_.width(), flaechenGroesse_.height());
            ZeichneSponsorBild();
        }
        ++image_nr;
    }
}

void TSponsorBilder::WechsleSponsorBild()
{
    if (max_image_nr <= 0)
        return;
    ++image_nr;
    if (image_nr > max_image_nr)
        image_nr = 1;
    TR = windowsRechteck(1, 1, flaechenGroesse_.width(), flaechenGroesse_.height());
    ZeichneSponsorBild();
}

void TSponsorBilder::ZeichneSponsorBild()
{
    if (flaeche_.isNull()) {
        flaeche_ = QImage(flaechenGroesse_, QImage::Format_RGB32);
        flaeche_.fill(Qt::white);
    }
    // Empty only when loading this slot failed, which ended the loading run: nothing to draw.
    auto &grafik = el_jpg_grafik[image_nr - 1];
    if (!grafik)
        return;
    QPainter maler(&flaeche_);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    grafik->zeichne(maler, TR);
}
