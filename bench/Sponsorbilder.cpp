/*
 * Draws one synthetic photo and writes it as numbered JPEG files. The costly picture is made once;
 * each file gets a copy with its own number painted on top, encoded and written in full or
 * reported as an exception. Nothing depends on real randomness, so the same size gives the same
 * picture each time.
 */
#include "bench/Sponsorbilder.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "tools/JpegSchreiber.h"

namespace {

// Colour gradients, shapes and grain, as a photo has them: grain is what makes a camera's files as
// large as they are, and a picture without it would be a fraction of their size.
QImage Foto(QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    QPainter maler(&bild);
    QLinearGradient verlauf(0, 0, groesse.width(), groesse.height());
    verlauf.setColorAt(0, QColor(30, 80, 160));
    verlauf.setColorAt(1, QColor(240, 200, 60));
    maler.fillRect(bild.rect(), verlauf);
    maler.setPen(Qt::NoPen);
    for (int i = 0; i < 200; ++i) {
        // The multipliers scatter hue, place and size without a random source: i = 10 gives hue
        // 370 % 360 = 10 and a horizontal radius of 50 + 130 = 180.
        maler.setBrush(QColor::fromHsv(i * 37 % 360, 180, 200));
        maler.drawEllipse(QPoint(i * 7919 % groesse.width(), i * 104729 % groesse.height()), 50 + i * 13 % 300,
                          40 + i * 17 % 250);
    }
    // The painter has to be finished before the pixels are changed directly.
    maler.end();
    quint32 zufall = 1;
    for (int y = 0; y < bild.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            // A linear congruential generator that relies on unsigned wrap-around at 32 bits.
            zufall = zufall * 1664525u + 1013904223u;
            // The top four bits, 0 to 15, become grain from -8 to 7; the low bits of such a
            // generator repeat after short periods. The first pixel gets -5.
            const int korn = int(zufall >> 28) - 8;
            const QRgb farbe = zeile[x];
            // One grain value for all three channels changes the brightness evenly; the bounds
            // keep 250 + 7 at 255 rather than spilling into the next channel.
            zeile[x] = qRgb(qBound(0, qRed(farbe) + korn, 255), qBound(0, qGreen(farbe) + korn, 255),
                            qBound(0, qBlue(farbe) + korn, 255));
        }
    }
    return bild;
}

} // namespace

void LegeSponsorbilderAn(const QString &ordner, int anzahl, QSize groesse)
{
    const QImage foto = Foto(groesse);
    for (int nr = 1; nr <= anzahl; ++nr) {
        QImage bild = foto.copy();
        QPainter maler(&bild);
        QFont schrift = maler.font();
        schrift.setPixelSize(groesse.height() / 3);
        maler.setFont(schrift);
        maler.setPen(Qt::white);
        maler.drawText(bild.rect(), Qt::AlignCenter, QString::number(nr));
        maler.end();
        QFile datei(QDir(ordner).filePath(QStringLiteral("Sponsoring%1.jpg").arg(nr)));
        const QByteArray jpeg = KodiereJpeg(bild);
        // A short write counts as a failure too, not only an error.
        if (!datei.open(QIODevice::WriteOnly) || datei.write(jpeg) != jpeg.size())
            throw std::runtime_error("Das Sponsorbild " + datei.fileName().toStdString()
                                     + " kann nicht geschrieben werden");
    }
}
