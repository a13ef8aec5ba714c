#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// An icon file as Windows reads a program's icon from: the pictures of every size in one file, 32 bits
// with alpha. The ones up to 128 pixels are bitmaps, which every reader takes (the resource compiler,
// NSIS, Explorer); the one of 256 pixels is a PNG, as Windows stores that size itself. Pictures are
// square, of 1 to 256 pixels; an empty result says one was not.
QByteArray IcoDatei(const QList<QImage> &bilder);
