#pragma once

#include <optional>

#include <QStringView>
#include <QtGlobal>

// The program's one rule for a number typed or stored as text, Pascal's StrToInt: optional leading
// blanks, an optional sign, then decimal digits, or hexadecimal ones after "$" or "0x". Nothing may
// follow, not even a blank, and the value must fit in 32 signed bits, in either base.
std::optional<qint32> GanzzahlWert(QStringView text);

// The integer value of text, else standard.
qint32 GanzzahlWertOder(QStringView text, qint32 standard);
