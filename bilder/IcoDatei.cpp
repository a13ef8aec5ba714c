#include "bilder/IcoDatei.h"

#include <QBuffer>
#include <QDataStream>

namespace {

// A bitmap as an icon holds it: the header says twice the height (colours, then the AND mask), the
// rows go bottom up as blue, green, red, alpha, and the mask (1 bit a pixel, rows of whole 32-bit
// words) is all zero, because alpha decides.
QByteArray Bitmap(const QImage &bild)
{
    const QImage argb = bild.convertToFormat(QImage::Format_ARGB32);
    const int seite = argb.width();
    QByteArray daten;
    QDataStream aus(&daten, QIODevice::WriteOnly);
    aus.setByteOrder(QDataStream::LittleEndian);
    aus << quint32(40) << qint32(seite) << qint32(2 * seite) << quint16(1) << quint16(32) << quint32(0) << quint32(0)
        << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int zeile = seite - 1; zeile >= 0; --zeile) {
        const QRgb *punkt = reinterpret_cast<const QRgb *>(argb.constScanLine(zeile));
        for (int x = 0; x < seite; ++x)
            aus << quint8(qBlue(punkt[x])) << quint8(qGreen(punkt[x])) << quint8(qRed(punkt[x]))
                << quint8(qAlpha(punkt[x]));
    }
    daten.append(QByteArray(((seite + 31) / 32) * 4 * seite, '\0'));
    return daten;
}

QByteArray Png(const QImage &bild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.convertToFormat(QImage::Format_ARGB32).save(&puffer, "PNG");
    return daten;
}

} // namespace

QByteArray IcoDatei(const QList<QImage> &bilder)
{
    QList<QByteArray> inhalte;
    for (const QImage &bild : bilder) {
        if (bild.width() != bild.height() || bild.width() < 1 || bild.width() > 256)
            return {};
        inhalte.append(bild.width() == 256 ? Png(bild) : Bitmap(bild));
    }
    QByteArray datei;
    QDataStream aus(&datei, QIODevice::WriteOnly);
    aus.setByteOrder(QDataStream::LittleEndian);
    aus << quint16(0) << quint16(1) << quint16(bilder.size());
    quint32 versatz = 6 + 16 * quint32(bilder.size());
    for (qsizetype i = 0; i < bilder.size(); ++i) {
        // 256 is written as 0: the field has one byte.
        const quint8 seite = quint8(bilder[i].width() % 256);
        aus << seite << seite << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(inhalte[i].size())
            << versatz;
        versatz += quint32(inhalte[i].size());
    }
    for (const QByteArray &inhalt : inhalte)
        aus.writeRawData(inhalt.constData(), int(inhalt.size()));
    return datei;
}
