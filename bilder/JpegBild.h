#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

// A JPEG picture, held as the bytes of its file until it is first drawn. Then it is decoded, once,
// at the size it is drawn at, and only that decoded image is kept: a camera photo shown in a small
// area costs that area's pixels, not the photo's.
class TJpegBild final
{
public:
    // Reads the whole file and its JPEG header. A file that cannot be read, is not a JPEG, has a
    // damaged header or declares more than 2^28 pixels throws; an empty file has no header to read
    // and fails only when drawn. Every error names the file.
    static TJpegBild Lade(const QString &dateiName);
    // The same for a picture already in memory, such as a resource.
    static TJpegBild AusDaten(const QByteArray &daten);

    // The file it was loaded from; empty for a picture from memory.
    const QString &Datei() const { return datei_; }

    // The picture's size as its header declares it; empty for an empty file.
    QSize Groesse() const { return groesse_; }
    // The size of the decoded image that is kept in memory; empty before the first draw and after
    // a decoding that produced nothing.
    QSize DekodierteGroesse() const { return dekodiert_.size(); }

    // Draws the picture stretched into ziel, its proportions not kept. The first draw decodes at the
    // size ziel has on the painter's device and throws a decoding error; later draws show what that
    // decoding produced (or nothing) and throw nothing.
    void Zeichne(QPainter &maler, const QRect &ziel);

private:
    TJpegBild(QByteArray daten, QString datei);
    static TJpegBild LiesKopf(const QByteArray &daten, const QString &datei);
    int Dekodiere(QSize geraeteGroesse);

    QByteArray daten_;
    QString datei_;
    QSize groesse_;
    bool dekodierVersucht_ = false;
    QImage dekodiert_;
};
