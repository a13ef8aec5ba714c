// The integer text rule over any text, held against std::from_chars: the same texts are numbers,
// with the same values, and every 32-bit value written in decimal reads back as itself.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <QString>

#include "settings/GanzzahlText.h"
#include "tests/fuzz/FuzzUmgebung.h"

namespace {

bool IstZiffer(char16_t c, int basis)
{
    return (c >= u'0' && c <= u'9') || (basis == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
}

std::optional<qint32> Erwartet(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negativ = text[i++] == u'-';
    int basis = 10;
    if (i < text.size() && text[i] == u'$') {
        basis = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        basis = 16;
        i += 2;
    }
    std::string ziffern;
    for (; i < text.size(); ++i) {
        if (!IstZiffer(text[i].unicode(), basis))
            return std::nullopt;
        ziffern += char(text[i].unicode());
    }
    if (ziffern.empty())
        return std::nullopt;
    std::int64_t betrag = 0;
    const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), betrag, basis);
    if (fehler != std::errc() || ende != ziffern.data() + ziffern.size())
        return std::nullopt;
    const std::int64_t wert = negativ ? -betrag : betrag;
    if (wert < std::numeric_limits<qint32>::min() || wert > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(wert);
}

void PruefeText(QStringView text)
{
    const std::optional<qint32> wert = GanzzahlWert(text);
    Pruefe(wert == Erwartet(text), "the same value as std::from_chars gives");
    Pruefe(GanzzahlWertOder(text, 4711) == wert.value_or(4711), "the default stands in for no number");
    if (wert)
        Pruefe(GanzzahlWert(QString::number(*wert)) == wert, "a value written in decimal reads back");
}

} // namespace

// The text is tried twice: as bytes of an installation's file (the ANSI code page keeps ASCII as it
// is), and as UTF-16 code units, such as an edit box may hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    PruefeText(QString::fromLatin1(reinterpret_cast<const char *>(daten), qsizetype(laenge)));
    QString utf16(qsizetype(laenge / 2), Qt::Uninitialized);
    if (!utf16.isEmpty())
        std::memcpy(utf16.data(), daten, laenge / 2 * 2);
    PruefeText(utf16);
    return 0;
}
