#pragma once

#include <QImage>
#include <QString>

// The QR code of a text (libqrencode, error correction M), one pixel a module, dark on white, with
// the quiet zone of four modules around it that scanners need. A null image where the text is too
// long for any QR code.
QImage QrBild(const QString &text);
