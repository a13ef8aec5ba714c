#include "bilder/SponsorBilder.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include <QFileInfo>
#include <QPainter>
#include <QString>

#include "settings/DateiSuche.h"

namespace {

QString SponsorDatei(int nr)
{
    return QStringLiteral("Sponsoring%1.jpg").arg(nr);
}

// Right and bottom lie outside, as in a Windows RECT: 6, 6, 340, 79 covers x 6 to 339.
QRect WindowsRechteck(int links, int oben, int rechts, int unten)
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
    // The folder is listed once for the whole run, not once for each of up to 98 names.
    const TDateiSuche ordner;
    QString datei = ordner.Finde(SponsorDatei(image_nr));
    // A folder of that name is no picture; it ends the run like a missing file.
    while (QFileInfo(datei).isFile() && image_nr < slot_anzahl) {
        max_image_nr = image_nr;
        el_jpg_grafik[image_nr - 1] = TJpegBild::Lade(datei);
        if (image_nr == 1)
            ZeichneSponsorBild(image_nr, 6);
        ++image_nr;
        datei = ordner.Finde(SponsorDatei(image_nr));
    }
}

void TSponsorBilder::WechsleSponsorBild()
{
    if (max_image_nr <= 0)
        return;
    ++image_nr;
    if (image_nr > max_image_nr)
        image_nr = 1;
    ZeichneSponsorBild(image_nr, 1);
}

void TSponsorBilder::PasseFlaecheAn(QSize flaechenGroesse, double faktor, qreal pixelVerhaeltnis)
{
    flaechenGroesse_ = flaechenGroesse;
    faktor_ = faktor;
    pixelVerhaeltnis_ = pixelVerhaeltnis;
    std::exception_ptr fehler; // as thrown, with the context it carries
    for (int nr = 1; nr <= max_image_nr; ++nr) {
        if (!el_jpg_grafik[nr - 1])
            continue;
        try {
            el_jpg_grafik[nr - 1] = TJpegBild::Lade(el_jpg_grafik[nr - 1]->Datei());
        } catch (const std::runtime_error &) {
            if (!fehler)
                fehler = std::current_exception();
        }
    }
    if (IstGezeichnet()) {
        flaeche_ = QImage();
        ZeichneSponsorBild(gezeigt_, gezeigtRand_);
    }
    if (fehler)
        std::rethrow_exception(fehler);
}

// rand: TR's left and top margin as the layout gives it at factor 1.
void TSponsorBilder::ZeichneSponsorBild(int nr, int rand)
{
    if (flaeche_.isNull()) {
        flaeche_ = QImage(flaechenGroesse_ * pixelVerhaeltnis_, QImage::Format_RGB32);
        flaeche_.setDevicePixelRatio(pixelVerhaeltnis_);
        flaeche_.fill(Qt::white);
    }
    gezeigt_ = nr;
    gezeigtRand_ = rand;
    const int r = int(std::lround(rand * faktor_));
    TR = WindowsRechteck(r, r, flaechenGroesse_.width(), flaechenGroesse_.height());
    // Empty only when loading this slot failed, which ended the loading run: nothing to draw.
    auto &grafik = el_jpg_grafik[nr - 1];
    if (!grafik)
        return;
    QPainter maler(&flaeche_);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    grafik->Zeichne(maler, TR);
}
