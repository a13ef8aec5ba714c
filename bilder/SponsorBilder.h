#pragma once

#include <array>
#include <optional>

#include <QImage>
#include <QRect>
#include <QSize>

#include "bilder/JpegBild.h"

// The numbered sponsor pictures of the working directory and their rotation in the sponsor area.
// The pictures are drawn onto a surface of the area's own, which the window shows and repaints
// after every change.
class TSponsorBilder final
{
public:
    // Slots 1 to 99 exist, but the 99th is never loaded: at most 98 pictures.
    static constexpr int slot_anzahl = 99;

    explicit TSponsorBilder(QSize flaechenGroesse = QSize(340, 79));

    // Empties the slots, then loads "Sponsoring1.jpg", "Sponsoring2.jpg", ... (in any letter case, see
    // TDateiSuche) from the working directory while the next one exists, and draws the first at once.
    // A picture that fails stops the run and its error, which names the file, passes on.
    void LadeSponsorBilder();
    // Draws the next picture, after the last the first again; does nothing when none was loaded.
    // A decoding error passes on after image_nr has moved on, so the next call goes on with the
    // picture after it.
    void WechsleSponsorBild();
    // The area at another size: that of a layout scaled by faktor, on a screen of that device pixel
    // ratio. TR's margins scale with the factor. Every loaded picture is read again from its file, so
    // that it is decoded at the new size when it is next drawn rather than blown up from the old one,
    // and the picture on show is drawn again at once on a new white surface. A file that cannot be
    // read again keeps its picture as decoded before; the first such failure passes on after the rest.
    void PasseFlaecheAn(QSize flaechenGroesse, double faktor, qreal pixelVerhaeltnis);

    // The area's surface: null until the first picture is drawn, then white with the pictures
    // drawn onto it.
    const QImage &Flaeche() const { return flaeche_; }
    bool IstGezeichnet() const { return !flaeche_.isNull(); }
    int MaxImageNr() const { return max_image_nr; }
    int ImageNr() const { return image_nr; }

private:
    void ZeichneSponsorBild(int nr, int rand);

    QSize flaechenGroesse_;
    double faktor_ = 1.0;
    qreal pixelVerhaeltnis_ = 1.0;
    int gezeigt_ = 0;     // the slot drawn last, 0 before the first drawing
    int gezeigtRand_ = 0; // and the margin of TR it was drawn with, in the layout's pixels
    QImage flaeche_;
    std::array<std::optional<TJpegBild>, slot_anzahl> el_jpg_grafik; // slot n at index n - 1
    QRect TR;
    int image_nr = 1;
    int max_image_nr = 0;
};
