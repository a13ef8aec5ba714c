/*
 * Draws simple pictures and reads or alters single bytes of encoded JPEG files. The JPEG functions
 * find a segment by walking from length field to length field, then work at fixed offsets from its
 * 0xff byte. Those that damage a file take it by value, so the caller's picture stays whole. They
 * throw when the segment they need is absent, so that a test cannot go on with an undamaged
 * picture.
 */
#include "tests/support/JpegTestdaten.h"

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>

#include <QPainter>

namespace {

// The length is stored high byte first and counts its own two bytes but not the marker: 0x00 0x11
// is 17, and the next segment starts 19 bytes after this one.
int SegmentLaenge(const QByteArray &jpeg, qsizetype segment)
{
    return (uchar(jpeg[segment + 2]) << 8) | uchar(jpeg[segment + 3]);
}

// The offset of the first segment with one of the markers, among the segments before the scan
// data (the scan header included); -1 when there is none.
qsizetype FindeSegment(const QByteArray &jpeg, std::initializer_list<uchar> marker)
{
    // The first two bytes are the start marker, which has no length field.
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xff) {
        const uchar art = uchar(jpeg[i + 1]);
        for (uchar m : marker)
            if (art == m)
                return i;
        // Compressed data without length fields follows the scan header, so the walk must end
        // here; the comparison comes first so that the scan header itself can be found.
        if (art == jpegSos)
            break;
        i += 2 + SegmentLaenge(jpeg, i);
    }
    return -1;
}

qsizetype FindeRahmen(const QByteArray &jpeg)
{
    const qsizetype segment = FindeSegment(jpeg, {jpegSof0, jpegSof2});
    if (segment < 0)
        throw std::runtime_error("test picture without a frame header");
    return segment;
}

void Schreibe16(QByteArray &jpeg, qsizetype stelle, int wert)
{
    // High byte first, as JPEG stores numbers: 300 becomes 0x01 0x2c.
    jpeg[stelle] = char(wert >> 8);
    jpeg[stelle + 1] = char(wert & 0xff);
}

} // namespace

QImage Geviertelt(QSize groesse, const std::array<QColor, 4> &farben)
{
    QImage bild(groesse, QImage::Format_RGB32);
    QPainter maler(&bild);
    const int b = groesse.width() / 2;
    const int h = groesse.height() / 2;
    // The right and lower quarters take what the halving leaves over, so no pixel stays unpainted:
    // a width of 5 is split into 2 and 3.
    maler.fillRect(0, 0, b, h, farben[0]);
    maler.fillRect(b, 0, groesse.width() - b, h, farben[1]);
    maler.fillRect(0, h, b, groesse.height() - h, farben[2]);
    maler.fillRect(b, h, groesse.width() - b, groesse.height() - h, farben[3]);
    return bild;
}

QImage Einfarbig(QSize groesse, QColor farbe)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    return bild;
}

TJpegRahmen LeseRahmen(const QByteArray &jpeg)
{
    const qsizetype s = FindeRahmen(jpeg);
    TJpegRahmen r;
    // Marker and length fill offsets 0 to 3; then come precision, height before width with two
    // bytes each, and the number of components.
    r.marker = uchar(jpeg[s + 1]);
    r.praezision = uchar(jpeg[s + 4]);
    r.hoehe = (uchar(jpeg[s + 5]) << 8) | uchar(jpeg[s + 6]);
    r.breite = (uchar(jpeg[s + 7]) << 8) | uchar(jpeg[s + 8]);
    r.komponenten = uchar(jpeg[s + 9]);
    const qsizetype adobe = FindeSegment(jpeg, {jpegApp14});
    r.adobe = adobe >= 0 && jpeg.mid(adobe + 4, 5) == "Adobe";
    return r;
}

QByteArray MitGroesse(QByteArray jpeg, int breite, int hoehe)
{
    const qsizetype s = FindeRahmen(jpeg);
    Schreibe16(jpeg, s + 5, hoehe);
    Schreibe16(jpeg, s + 7, breite);
    return jpeg;
}

QByteArray MitPraezision(QByteArray jpeg, int bits)
{
    jpeg[FindeRahmen(jpeg) + 4] = char(bits);
    return jpeg;
}

// The component list starts at offset 10 with three bytes for each component, so the first table
// number is at offset 12.
QByteArray OhneQuantisierungstabelle(QByteArray jpeg)
{
    // Per component: identifier, sampling factors, table number.
    jpeg[FindeRahmen(jpeg) + 10 + 2] = char(3);
    return jpeg;
}

QByteArray MitZweitemRahmenAmEnde(QByteArray jpeg)
{
    const qsizetype s = FindeRahmen(jpeg);
    const QByteArray zweiter = jpeg.mid(s, 2 + SegmentLaenge(jpeg, s));
    if (!jpeg.endsWith("\xff\xd9"))
        throw std::runtime_error("test picture without an end marker");
    // Inserted before the two bytes of the end marker, so the file still ends as a JPEG must.
    return jpeg.insert(jpeg.size() - 2, zweiter);
}

// Only the number changes, not the segment's bytes, so a reader that trusts it looks for the next
// segment in the wrong place.
QByteArray MitSegmentLaenge(QByteArray jpeg, uchar marker, int laenge)
{
    const qsizetype segment = FindeSegment(jpeg, {marker});
    if (segment < 0)
        throw std::runtime_error("test picture without that segment");
    Schreibe16(jpeg, segment + 2, laenge);
    return jpeg;
}

QByteArray Abgeschnitten(const QByteArray &jpeg)
{
    const qsizetype scan = FindeSegment(jpeg, {jpegSos});
    if (scan < 0)
        throw std::runtime_error("test picture without scan data");
    const qsizetype daten = scan + 2 + SegmentLaenge(jpeg, scan);
    // Of 1000 bytes with the scan data starting at 600, the first 800 remain; the end marker is
    // lost with the rest.
    return jpeg.left(daten + (jpeg.size() - daten) / 2);
}

::testing::AssertionResult FarbeEtwa(QRgb ist, QColor soll, int toleranz)
{
    // Each channel may differ by the tolerance on its own, since JPEG compression does not keep
    // colours exactly.
    if (std::abs(qRed(ist) - soll.red()) <= toleranz && std::abs(qGreen(ist) - soll.green()) <= toleranz
        && std::abs(qBlue(ist) - soll.blue()) <= toleranz)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << QColor(ist).name().toStdString() << " is not about "
                                         << soll.name().toStdString();
}
