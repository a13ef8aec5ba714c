#pragma once

#include <QByteArray>
#include <QImage>

// The colour models a JPEG file is written in: YCbCr with a JFIF marker as cameras write it, one
// grey component, or CMYK and YCCK with an Adobe marker and inverted inks as Photoshop writes them.
enum e_jpeg_farben { farben_rgb, farben_grau, farben_cmyk, farben_ycck };

struct TJpegOptionen
{
    int qualitaet = 90;
    bool progressiv = false;
    e_jpeg_farben farben = farben_rgb;
};

// Encodes a picture as the bytes of a JPEG file, for the demo event and for test pictures.
QByteArray KodiereJpeg(const QImage &bild, const TJpegOptionen &optionen = {});
