/*
 * Parses in one pass: blanks, sign, base prefix, then digits up to the end of the text. " -12"
 * skips one blank, notes the sign and gathers 1, then 12, giving -12.
 */
#include "settings/GanzzahlText.h"

#include <limits>

namespace {

std::optional<int> ZiffernWert(QChar zeichen, int basis)
{
    const char16_t c = zeichen.unicode();
    // Starting at basis means "no digit"; the same test below also refuses "a" in base 10, whose
    // value is 10.
    int wert = basis;
    if (c >= u'0' && c <= u'9')
        wert = c - u'0';
    else if (c >= u'a' && c <= u'f')
        wert = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        wert = c - u'A' + 10;
    if (wert >= basis)
        return std::nullopt;
    return wert;
}

} // namespace

std::optional<qint32> GanzzahlWert(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    int basis = 10;
    if (text.sliced(i).startsWith(u'$')) {
        basis = 16;
        i += 1;
    } else if (text.sliced(i).startsWith(u"0x", Qt::CaseInsensitive)) {
        basis = 16;
        i += 2;
    }
    // Refuses an empty text and a bare "-", "$" or "0x", which would otherwise count as 0.
    if (i >= text.size())
        return std::nullopt;

    // The magnitude is gathered in 64 bits, which a 32-bit value plus one more digit cannot overflow.
    const qint64 grenze = negativ ? -qint64(std::numeric_limits<qint32>::min()) : std::numeric_limits<qint32>::max();
    qint64 betrag = 0;
    for (; i < text.size(); ++i) {
        const std::optional<int> ziffer = ZiffernWert(text[i], basis);
        if (!ziffer)
            return std::nullopt;
        betrag = betrag * basis + *ziffer;
        // Tested after every digit. "-2147483648" just fits, as the negative limit is one larger;
        // "$FFFFFFFF" is refused and does not become -1.
        if (betrag > grenze)
            return std::nullopt;
    }
    return static_cast<qint32>(negativ ? -betrag : betrag);
}

qint32 GanzzahlWertOder(QStringView text, qint32 standard)
{
    return GanzzahlWert(text).value_or(standard);
}
