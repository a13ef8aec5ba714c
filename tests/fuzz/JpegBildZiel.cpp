// A sponsor picture over any bytes, the way the sponsor area uses it: the header is read at load,
// the picture is decoded at its first draw into the area's rectangle, and drawn again at the next
// tick. Failures are libjpeg's numbered errors; only the drawn size is kept; a second draw is quiet.

#include <cstdint>
#include <optional>

#include <QImage>
#include <QPainter>

#include "bilder/JpegBild.h"
#include "bilder/JpegFehler.h"
#include "tests/fuzz/FuzzUmgebung.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    std::optional<TJpegBild> bild;
    try {
        bild = TJpegBild::AusDaten(QByteArray(reinterpret_cast<const char *>(daten), qsizetype(laenge)));
    } catch (const TJpegFehler &) {
        return 0;
    }

    // The sponsor area: 340 x 79, the first picture at start-up with a margin of 6, then of 1.
    QImage flaeche(340, 79, QImage::Format_RGB32);
    flaeche.fill(Qt::white);
    QPainter maler(&flaeche);
    const QRect start(6, 6, 334, 73);
    try {
        bild->Zeichne(maler, start);
    } catch (const TJpegFehler &) {
    }
    const QSize behalten = bild->DekodierteGroesse();
    Pruefe(behalten.width() <= start.width() && behalten.height() <= start.height(), "only the drawn size is kept");
    bild->Zeichne(maler, QRect(1, 1, 339, 78));
    Pruefe(bild->DekodierteGroesse() == behalten, "decoded once");
    return 0;
}
