/*
 * Converts between ANSI bytes and UTF-16 one character at a time, with a single table serving both
 * directions.
 */
#include "settings/AnsiText.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> zeichen80bis9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

char16_t Zeichen(char byte)
{
    // A plain char may be signed; without the cast, bytes from 0x80 on could turn negative and
    // miss the range check.
    const auto wert = static_cast<std::uint8_t>(byte);
    return wert >= 0x80 && wert < 0xA0 ? zeichen80bis9F[wert - 0x80] : char16_t(wert);
}

std::optional<char> Byte(char16_t zeichen)
{
    // These characters have the same value as their byte. The others are looked up in the table:
    // U+20AC stands at index 0 and becomes 0x80, while U+0100 is not found and yields nothing.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return char(zeichen);
    for (std::size_t i = 0; i < zeichen80bis9F.size(); ++i)
        if (zeichen80bis9F[i] == zeichen)
            return char(0x80 + i);
    return std::nullopt;
}

} // namespace

QString DekodiereAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    DekodiereAnsiNach(text.data(), bytes);
    return text;
}

QChar *DekodiereAnsiNach(QChar *ziel, QByteArrayView bytes)
{
    for (const char byte : bytes)
        *ziel++ = QChar(Zeichen(byte));
    return ziel;
}

std::optional<QByteArray> KodiereAnsi(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar zeichen : text) {
        const std::optional<char> byte = Byte(zeichen.unicode());
        // One character without a byte discards the whole text, so the caller never gets a partial
        // encoding.
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
}
