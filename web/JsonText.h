#pragma once

#include <QByteArray>
#include <QStringView>

// Appends text as a JSON string, quotes included, in UTF-8. Quotes, backslashes and control
// characters are escaped, and so are U+2028 and U+2029, which older JavaScript does not take raw in
// a string; a surrogate without its partner, which bad data can hold, becomes U+FFFD, so that what
// is written is always valid JSON. The target grows by doubling, so a large document written piece
// by piece is copied only as often as it doubles.
void SchreibeJsonText(QByteArray &ziel, QStringView text);

// Appends bytes that are JSON already, growing the target as SchreibeJsonText does.
void SchreibeJson(QByteArray &ziel, QByteArrayView json);
