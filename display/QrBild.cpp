/*
 * Encodes a text as UTF-8 with libqrencode and draws its modules into a one-bit image.
 */
#include "display/QrBild.h"

#include <memory>

#include <qrencode.h>

namespace {
constexpr int ruhezone = 4;
}

QImage QrBild(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits; the pointer frees it on
    // every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return {};
    // The margin counts on both sides: 21 modules give 29 pixels.
    const int seite = code->width + 2 * ruhezone;
    QImage bild(seite, seite, QImage::Format_Mono);
    bild.setColor(0, qRgb(255, 255, 255));
    bild.setColor(1, qRgb(0, 0, 0));
    bild.fill(0);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1) // bit 0: a dark module
                bild.setPixel(x + ruhezone, y + ruhezone, 1);
    return bild;
}
