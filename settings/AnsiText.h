#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The competition software runs on Windows and writes its files, and the text columns it stores
// without a character set, in the system's ANSI code page: Windows-1252. The code page is fixed, so
// the display carries its table itself and decodes the same way on every platform; Qt's own codecs
// have no windows-1252 on Windows unless Qt is built with ICU, whose data alone is 31 MB.
inline constexpr const char *ansiCodepage = "windows-1252";

// Every byte is one character; the five bytes the code page leaves free read as the C1 control
// characters of the same value, as Windows itself reads them.
QString DekodiereAnsi(QByteArrayView bytes);

// Writes the characters of bytes from ziel on, which has room for bytes.size() of them, and returns
// the end of what it wrote.
QChar *DekodiereAnsiNach(QChar *ziel, QByteArrayView bytes);

// The text in the code page; nothing when one of its characters has no place there.
std::optional<QByteArray> KodiereAnsi(QStringView text);
