#include "tests/support/JpegTestdaten.h"

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>

#include <QPainter>

namespace {

int segmentLaenge(const QByteArray &jpeg, qsizetype segment)
{
    return (uchar(jpeg[segment + 2]) << 8) | uchar(jpeg[segment + 3]);
}

// The offset of the first segment with one of the markers, among the segments before the scan
// data (the scan header included); -1 when there is none.
qsizetype findeSegment(const QByteArray &jpeg, std::initializer_list<uchar> marker)
{
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xff) {
        const uchar art = uchar(jpeg[i + 1]);
        for (uchar m : marker)
            if (art == m)
                return i;
        if (art == jpegSos)
            break;
        i += 2 + segmentLaenge(jpeg, i);
    }
    return -1;
}

qsizetype rahmen(const QByteArray &jpeg)
{
    const qsizetype segment = findeSegment(jpeg, {jpegSof0, jpegSof2});
    if (segment < 0)
        throw std::runtime_error("test picture without a frame header");
    return segment;
}

void schreibe16(QByteArray &jpeg, qsizetype stelle, int wert)
{
    jpeg[stelle] = char(wert >> 8);
    jpeg[stelle + 1] = char(wert & 0xff);
}

} // namespace

QImage geviertelt(QSize groesse, const std::array<QColor, 4> &farben)
{
    QImage bild(groesse, QImage::Format_RGB32);
    QPainter maler(&bild);
    const int b = groesse.width() / 2;
    const int h = groesse.height() / 2;
    maler.fillRect(0, 0, b, h, farben[0]);
    maler.fillRect(b, 0, groesse.width() - b, h, farben[1]);
    maler.fillRect(0, h, b, groesse.height() - h, farben[2]);
    maler.fillRect(b, h, groesse.width() - b, groesse.height() - h, farben[3]);
    return bild;
}

QImage einfarbig(QSize groesse, QColor farbe)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    return bild;
}

TJpegRahmen leseRahmen(const QByteArray &jpeg)
{
    const qsizetype s = rahmen(jpeg);
    TJpegRahmen r;
    r.marker = uchar(jpeg[s + 1]);
    r.praezision = uchar(jpeg[s + 4]);
    r.hoehe = (uchar(jpeg[s + 5]) << 8) | uchar(jpeg[s + 6]);
    r.breite = (uchar(jpeg[s + 7]) << 8) | uchar(jpeg[s + 8]);
    r.komponenten = uchar(jpeg[s + 9]);
    const qsizetype adobe = findeSegment(jpeg, {jpegApp14});
    r.adobe = adobe >= 0 && jpeg.mid(adobe + 4, 5) == "Adobe";
    return r;
}

QByteArray mitGroesse(QByteArray jpeg, int breite, int hoehe)
{
    const qsizetype s = rahmen(jpeg);
    schreibe16(jpeg, s + 5, hoehe);
    schreibe16(jpeg, s + 7, breite);
    return jpeg;
}

QByteArray mitPraezision(QByteArray jpeg, int bits)
{
    jpeg[rahmen(jpeg) + 4] = char(bits);
    return jpeg;
}

QByteArray ohneQuantisierungstabelle(QByteArray jpeg)
{
    // Per component: identifier, sampling factors, table number.
    jpeg[rahmen(jpeg) + 10 + 2] = char(3);
    return jpeg;
}

QByteArray mitZweitemRahmenAmEnde(QByteArray jpeg)
{
    const qsizetype s = rahmen(jpeg);
    const QByteArray zweiter = jpeg.mid(s, 2 + segmentLaenge(jpeg, s));
    if (!jpeg.endsWith("\xff\xd9"))
        throw std::runtime_error("test picture without an end marker");
    return jpeg.insert(jpeg.size() - 2, zweiter);
}

QByteArray mitSegmentLaenge(QByteArray jpeg, uchar marker, int laenge)
{
    const qsizetype segment = findeSegment(jpeg, {marker});
    if (segment < 0)
        throw std::runtime_error("test picture without that segment");
    schreibe16(jpeg, segment + 2, laenge);
    return jpeg;
}

QByteArray abgeschnitten(const QByteArray &jpeg)
{
    const qsizetype scan = findeSegment(jpeg, {jpegSos});
    if (scan < 0)
        throw std::runtime_error("test picture without scan data");
    const qsizetype daten = scan + 2 + segmentLaenge(jpeg, scan);
    return jpeg.left(daten + (jpeg.size() - daten) / 2);
}

::testing::AssertionResult farbeEtwa(QRgb ist, QColor soll, int toleranz)
{
    if (std::abs(qRed(ist) - soll.red()) <= toleranz && std::abs(qGreen(ist) - soll.green()) <= toleranz
        && std::abs(qBlue(ist) - soll.blue()) <= toleranz)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << QColor(ist).name().toStdString() << " is not about "
                                         << soll.name().toStdString();
}
