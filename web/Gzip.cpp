#include "web/Gzip.h"

#include <memory>
#include <stdexcept>

#include <zlib.h>

namespace {

// The header of a gzip member without name or time: deflate, unknown operating system.
constexpr char kopf[] = "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff";
constexpr qsizetype stueck = qsizetype(1) << 18;

void HaengeAn(QByteArray &ziel, quint32 wert)
{
    for (int i = 0; i < 4; ++i)
        ziel.append(char((wert >> (8 * i)) & 0xff));
}

} // namespace

QByteArray Gzip(QByteArrayView daten, const std::stop_token &halt)
{
    z_stream strom{};
    // Level 6 is zlib's default; -15: raw deflate, the gzip frame is written here.
    if (deflateInit2(&strom, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: zlib lässt sich nicht einrichten");
    const std::unique_ptr<z_stream, int (*)(z_stream *)> ende(&strom, &deflateEnd);
    QByteArray ziel(qsizetype(sizeof kopf - 1) + qsizetype(deflateBound(&strom, uLong(daten.size())))
                        + 64 * (daten.size() / stueck + 1) + 8,
                    Qt::Uninitialized);
    std::copy(kopf, kopf + sizeof kopf - 1, ziel.data());
    strom.next_out = reinterpret_cast<Bytef *>(ziel.data() + sizeof kopf - 1);
    strom.avail_out = uInt(ziel.size() - qsizetype(sizeof kopf - 1));
    quint32 crc = quint32(crc32_z(0, nullptr, 0));
    for (qsizetype von = 0;; von += stueck) {
        if (halt.stop_requested())
            return {};
        const QByteArrayView teil = daten.sliced(std::min(von, daten.size()))
                                        .first(std::min(stueck, daten.size() - std::min(von, daten.size())));
        crc = quint32(crc32_z(crc, reinterpret_cast<const Bytef *>(teil.data()), size_t(teil.size())));
        strom.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(teil.data()));
        strom.avail_in = uInt(teil.size());
        const bool letztes = von + stueck >= daten.size();
        const int ergebnis = deflate(&strom, letztes ? Z_FINISH : Z_NO_FLUSH);
        if (ergebnis != (letztes ? Z_STREAM_END : Z_OK))
            throw std::runtime_error("gzip: zlib meldet einen Fehler");
        if (letztes)
            break;
    }
    ziel.resize(qsizetype(sizeof kopf - 1) + qsizetype(strom.total_out));
    HaengeAn(ziel, crc);
    HaengeAn(ziel, quint32(daten.size()));
    // The room made for the worst case is about the text's size, many times what it compresses to.
    ziel.squeeze();
    return ziel;
}
