#pragma once

#include <QStringDecoder>

// The competition software runs on Windows and writes its files, and the text columns it stores
// without a character set, in the system's ANSI code page.
inline constexpr const char *ansiCodepage = "windows-1252";

// A decoder for that code page. It is cheap to use but not to make: keep one for a whole file or fetch.
QStringDecoder ansiDekodierer();
