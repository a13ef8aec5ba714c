#include "display/QrBild.h"

// Built without the web view, and so without libqrencode: there is no page whose address to show.
QImage QrBild(const QString &)
{
    return {};
}
