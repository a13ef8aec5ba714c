#include "settings/AnsiText.h"

#include <stdexcept>

QStringDecoder ansiDekodierer()
{
    QStringDecoder dekodierer(ansiCodepage, QStringConverter::Flag::Stateless);
    if (!dekodierer.isValid())
        throw std::runtime_error("Die Zeichentabelle windows-1252 ist in dieser Qt-Installation nicht vorhanden");
    return dekodierer;
}
