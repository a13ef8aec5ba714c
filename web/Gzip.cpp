#include "web/Gzip.h"

#include <stdexcept>

#include <zlib.h>

namespace {

// The header of a gzip member without name or time: deflate, unknown operating system.
const QByteArray kopf = QByteArray::fromRawData("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);

// Raw deflate of daten, flushed as asked; appended to ziel.
void Deflate(QByteArray &ziel, QByteArrayView daten, int flush)
{
    z_stream strom{};
    // Level 6 is zlib's default; -15: raw deflate, the gzip frame is written here.
    if (deflateInit2(&strom, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: zlib lässt sich nicht einrichten");
    const qsizetype vorher = ziel.size();
    ziel.resize(vorher + qsizetype(deflateBound(&strom, uLong(daten.size()))) + 16);
    strom.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(daten.data()));
    strom.avail_in = uInt(daten.size());
    strom.next_out = reinterpret_cast<Bytef *>(ziel.data() + vorher);
    strom.avail_out = uInt(ziel.size() - vorher);
    const int ergebnis = deflate(&strom, flush);
    const qsizetype geschrieben = qsizetype(strom.total_out);
    deflateEnd(&strom);
    if (ergebnis != (flush == Z_FINISH ? Z_STREAM_END : Z_OK))
        throw std::runtime_error("gzip: zlib meldet einen Fehler");
    ziel.resize(vorher + geschrieben);
}

void HaengeAn(QByteArray &ziel, quint32 wert)
{
    for (int i = 0; i < 4; ++i)
        ziel.append(char((wert >> (8 * i)) & 0xff));
}

quint32 Crc(QByteArrayView daten)
{
    return quint32(
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(daten.data()), size_t(daten.size())));
}

} // namespace

QByteArray Gzip(QByteArrayView daten)
{
    return kopf + GzipEnde(TGzipAnfang{kopf, Crc({}), 0}, daten);
}

TGzipAnfang GzipAnfang(QByteArrayView daten)
{
    TGzipAnfang anfang{kopf, Crc(daten), daten.size()};
    anfang.daten.detach();
    Deflate(anfang.daten, daten, Z_SYNC_FLUSH);
    return anfang;
}

QByteArray GzipEnde(const TGzipAnfang &anfang, QByteArrayView rest)
{
    QByteArray ende;
    Deflate(ende, rest, Z_FINISH);
    HaengeAn(ende, quint32(crc32_combine(anfang.crc, Crc(rest), z_off_t(rest.size()))));
    HaengeAn(ende, quint32(anfang.laenge + rest.size()));
    return ende;
}
