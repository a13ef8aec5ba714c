#pragma once

#include <QByteArray>
#include <QByteArrayView>

// gzip (RFC 1952) by zlib, for answers compressed once and served many times.
QByteArray Gzip(QByteArrayView daten);

// A gzip stream cut in two: a large beginning compressed once, and a small end compressed on its
// own each time it changes. The beginning ends on a byte boundary without a final block, so that
// anfang.daten + GzipEnde(anfang, rest) is one valid gzip stream of the whole text.
struct TGzipAnfang
{
    QByteArray daten; // header and deflate blocks
    quint32 crc = 0;
    qint64 laenge = 0;
};
TGzipAnfang GzipAnfang(QByteArrayView daten);
QByteArray GzipEnde(const TGzipAnfang &anfang, QByteArrayView rest);
