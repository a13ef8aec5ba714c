/*
 * Appends JSON to a growing byte buffer, either as ready bytes or by encoding UTF-16 text. Both
 * ways first secure capacity for the largest result through one growth helper. The text encoder
 * then writes through a raw pointer in one pass and cuts the buffer back to what it wrote.
 */
#include "web/JsonText.h"

#include <algorithm>

#include <QChar>

namespace {

// Room for mehr bytes more; the capacity at least doubles when it grows.
void Sichere(QByteArray &ziel, qsizetype mehr)
{
    if (ziel.capacity() - ziel.size() < mehr)
        ziel.reserve(std::max(2 * ziel.capacity(), ziel.size() + mehr));
}

// Writes six bytes at p and returns the position after them. Shifts of 12, 8, 4 and 0 take the top
// digit first: 0x1f gives 0, 0, 1, f.
char *Escape(char *p, char16_t zeichen)
{
    static constexpr char hex[] = "0123456789abcdef";
    *p++ = '\\';
    *p++ = 'u';
    for (int stelle = 12; stelle >= 0; stelle -= 4)
        *p++ = hex[(zeichen >> stelle) & 0xf];
    return p;
}

} // namespace

void SchreibeJson(QByteArray &ziel, QByteArrayView json)
{
    // json must not view ziel itself: growing may move the bytes before they are appended.
    Sichere(ziel, json.size());
    ziel.append(json);
}

void SchreibeJsonText(QByteArray &ziel, QStringView text)
{
    // At most six bytes a UTF-16 unit (\u001f), and the quotes.
    const qsizetype platz = 6 * text.size() + 2;
    Sichere(ziel, platz);
    const qsizetype vorher = ziel.size();
    // Sized for the worst case before data() is taken, since a later reallocation would leave p
    // dangling.
    ziel.resize(vorher + platz);
    char *const anfang = ziel.data() + vorher;
    char *p = anfang;
    *p++ = '"';
    const char16_t *z = text.utf16();
    const char16_t *const ende = z + text.size();
    for (; z < ende; ++z) {
        const char16_t c = *z;
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\') {
                *p++ = char(c);
                continue;
            }
            switch (c) {
            case u'"':
                *p++ = '\\';
                *p++ = '"';
                break;
            case u'\\':
                *p++ = '\\';
                *p++ = '\\';
                break;
            case u'\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            case u'\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            case u'\t':
                *p++ = '\\';
                *p++ = 't';
                break;
            default:
                p = Escape(p, c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (c == 0x2028 || c == 0x2029) {
            p = Escape(p, c);
        } else if (QChar::isHighSurrogate(c) && z + 1 < ende && QChar::isLowSurrogate(z[1])) {
            // A pair becomes four bytes: D83D DE00 is U+1F600, written f0 9f 98 80. The extra step
            // skips the low half.
            const char32_t code = QChar::surrogateToUcs4(c, z[1]);
            ++z;
            *p++ = char(0xf0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3f));
            *p++ = char(0x80 | ((code >> 6) & 0x3f));
            *p++ = char(0x80 | (code & 0x3f));
        } else {
            const char16_t zeichen = QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c;
            *p++ = char(0xe0 | (zeichen >> 12));
            *p++ = char(0x80 | ((zeichen >> 6) & 0x3f));
            *p++ = char(0x80 | (zeichen & 0x3f));
        }
    }
    *p++ = '"';
    // The text ab takes room for 14 bytes and writes 4, so 10 are cut off.
    ziel.resize(vorher + (p - anfang));
}
