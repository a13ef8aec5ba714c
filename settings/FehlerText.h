#pragma once

#include <string>

#include <QString>

// An error message as the bytes of a std::runtime_error: UTF-8, as every catcher reads what(). what()
// ends at the first NUL byte, so a NUL that a file or the database put into the message shows as the
// symbol for it (U+2400) instead of cutting off the rest of the message.
std::string FehlerText(const QString &meldung);
