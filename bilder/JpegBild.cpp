#include "bilder/JpegBild.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QFile>
#include <QPainter>
#include <QRect>

#include "bilder/JpegFehler.h"

namespace {

// A progressive or multi-scan file needs the coefficients of the whole picture in memory, two
// bytes a sample. libjpeg refuses a picture that would need more than this rather than allocate
// it: room for progressive photos of 40 megapixels and more, while a header that declares
// 65000 x 65000 cannot make the display take gigabytes.
constexpr long jpegArbeitsspeicher = 256L * 1024 * 1024;

// Decoding takes time in proportion to the pixels a header declares, whatever the file holds: a few
// hundred bytes declaring 65500 x 65500 arithmetic-coded pixels kept the display frozen for over ten
// seconds at their first draw. Past 2^28 pixels (16384 x 16384, some 250 megapixels) a picture counts
// as too big, as libjpeg's own limit of 65500 pixels a side does; the slowest picture within it takes
// under a second.
constexpr std::uint64_t groesstePixelzahl = std::uint64_t(1) << 28;

// The file's bytes, which libjpeg reads from memory.
struct TJpegQuelle
{
    const unsigned char *daten;
    unsigned long laenge;
};

TJpegQuelle QuelleAus(const QByteArray &daten)
{
    return {reinterpret_cast<const unsigned char *>(daten.constData()), static_cast<unsigned long>(daten.size())};
}

// Creates the decompressor on the zeroed info and reads the header of the bytes.
void OeffneDekompressor(j_decompress_ptr info, const TJpegQuelle &quelle)
{
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = jpegArbeitsspeicher;
    jpeg_mem_src(info, quelle.daten, quelle.laenge);
    jpeg_read_header(info, TRUE);
}

// The decompressor lives here, outside the frame that calls setjmp.
int MitDekompressor(TJpegArbeit arbeit, void *auftrag)
{
    jpeg_decompress_struct info{};
    TJpegFehlerSprung fehler;
    info.err = RichteJpegFehlerEin(fehler);
    return FuehreJpegArbeitAus(reinterpret_cast<j_common_ptr>(&info), fehler, arbeit, auftrag);
}

// libjpeg decodes at M/8 of the full size; the smallest M whose output still covers the target
// decodes fastest and needs the smallest buffers. Enlarging is left to the painter.
void WaehleSkala(j_decompress_ptr info, JDIMENSION zielBreite, JDIMENSION zielHoehe)
{
    info->scale_denom = 8;
    for (info->scale_num = 1; info->scale_num < 8; ++info->scale_num) {
        jpeg_calc_output_dimensions(info);
        if (info->output_width >= zielBreite && info->output_height >= zielHoehe)
            return;
    }
    jpeg_calc_output_dimensions(info);
}

// The decoder's rows, at libjpeg's scale, are reduced to the kept size by averaging as they come,
// one row of sums at a time, so that nothing larger than the kept image is ever held. The buffers
// come from libjpeg's pool, which an error frees as well.
struct TVerkleinerung
{
    JDIMENSION quellBreite;
    JDIMENSION zielBreite;
    JDIMENSION *spalte;    // the kept column of each source column
    std::uint32_t *anzahl; // source columns per kept column
    std::uint64_t *summen; // red, green, blue per kept column
};

void RichteVerkleinerungEin(j_decompress_ptr info, JDIMENSION zielBreite, TVerkleinerung *v)
{
    const auto pool = reinterpret_cast<j_common_ptr>(info);
    v->quellBreite = info->output_width;
    v->zielBreite = zielBreite;
    v->spalte = static_cast<JDIMENSION *>(
        info->mem->alloc_large(pool, JPOOL_IMAGE, sizeof(JDIMENSION) * v->quellBreite));
    v->anzahl = static_cast<std::uint32_t *>(
        info->mem->alloc_large(pool, JPOOL_IMAGE, sizeof(std::uint32_t) * zielBreite));
    v->summen = static_cast<std::uint64_t *>(
        info->mem->alloc_large(pool, JPOOL_IMAGE, sizeof(std::uint64_t) * 3 * zielBreite));
    std::memset(v->anzahl, 0, sizeof(std::uint32_t) * zielBreite);
    std::memset(v->summen, 0, sizeof(std::uint64_t) * 3 * zielBreite);
    for (JDIMENSION x = 0; x < v->quellBreite; ++x) {
        v->spalte[x] = JDIMENSION(std::uint64_t(x) * zielBreite / v->quellBreite);
        ++v->anzahl[v->spalte[x]];
    }
}

void AddiereZeile(TVerkleinerung *v, const JSAMPLE *rgbx)
{
    for (JDIMENSION x = 0; x < v->quellBreite; ++x, rgbx += 4) {
        std::uint64_t *summe = v->summen + 3 * v->spalte[x];
        summe[0] += rgbx[0];
        summe[1] += rgbx[1];
        summe[2] += rgbx[2];
    }
}

void SchreibeZeile(TVerkleinerung *v, JDIMENSION quellZeilen, unsigned char *rgbx)
{
    for (JDIMENSION x = 0; x < v->zielBreite; ++x, rgbx += 4) {
        std::uint64_t *summe = v->summen + 3 * x;
        const std::uint64_t n = std::uint64_t(v->anzahl[x]) * quellZeilen;
        for (int k = 0; k < 3; ++k)
            rgbx[k] = static_cast<unsigned char>((summe[k] + n / 2) / n);
        rgbx[3] = 0xff;
        summe[0] = summe[1] = summe[2] = 0;
    }
}

// Photoshop, which writes nearly every CMYK JPEG, stores the inks inverted (255 = no ink), and
// libjpeg hands them on as stored.
void WandleAdobeCmykUm(JSAMPLE *cmyk, JDIMENSION breite)
{
    for (JDIMENSION x = 0; x < breite; ++x, cmyk += 4) {
        const unsigned schwarz = cmyk[3];
        for (int k = 0; k < 3; ++k)
            cmyk[k] = static_cast<JSAMPLE>((cmyk[k] * schwarz + 127) / 255);
    }
}

// What the decoder hands out. It lives in the caller, so it outlasts the jump of an error.
struct TDekodiert
{
    unsigned char *pixel; // rows of RGBX pixels from calloc; the caller frees them
    JDIMENSION breite;
    JDIMENSION hoehe;
    bool vollstaendig; // every row was decoded
};

// One run of the decompressor: the header only, or the header and the picture at the target size.
struct TDekodierAuftrag
{
    TJpegQuelle quelle;
    bool nurKopf;
    JDIMENSION zielBreite;
    JDIMENSION zielHoehe;
    JDIMENSION bildBreite; // as the header declares it
    JDIMENSION bildHoehe;
    TDekodiert ergebnis;
};

void DekodiereAuftrag(j_common_ptr basis, void *daten)
{
    const auto info = reinterpret_cast<j_decompress_ptr>(basis);
    auto *auftrag = static_cast<TDekodierAuftrag *>(daten);
    OeffneDekompressor(info, auftrag->quelle);
    auftrag->bildBreite = info->image_width;
    auftrag->bildHoehe = info->image_height;
    if (auftrag->nurKopf)
        return;

    const JDIMENSION zielBreite = auftrag->zielBreite;
    const JDIMENSION zielHoehe = auftrag->zielHoehe;
    TDekodiert *ergebnis = &auftrag->ergebnis;
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBX;
    WaehleSkala(info, zielBreite, zielHoehe);
    const JDIMENSION breite = std::min(info->output_width, zielBreite);
    const JDIMENSION hoehe = std::min(info->output_height, zielHoehe);

    ergebnis->pixel = static_cast<unsigned char *>(std::calloc(std::size_t(breite) * hoehe, 4));
    if (!ergebnis->pixel)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    ergebnis->breite = breite;
    ergebnis->hoehe = hoehe;

    jpeg_start_decompress(info);
    TVerkleinerung verkleinerung;
    RichteVerkleinerungEin(info, breite, &verkleinerung);
    JSAMPARRAY zeile = info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                               info->output_width * 4, 1);
    JDIMENSION zielZeile = 0;
    JDIMENSION gesammelt = 0;
    while (info->output_scanline < info->output_height) {
        const JDIMENSION nach = JDIMENSION(std::uint64_t(info->output_scanline) * hoehe / info->output_height);
        if (nach != zielZeile) {
            SchreibeZeile(&verkleinerung, gesammelt, ergebnis->pixel + std::size_t(zielZeile) * breite * 4);
            zielZeile = nach;
            gesammelt = 0;
        }
        jpeg_read_scanlines(info, zeile, 1);
        if (cmyk)
            WandleAdobeCmykUm(zeile[0], info->output_width);
        AddiereZeile(&verkleinerung, zeile[0]);
        ++gesammelt;
    }
    SchreibeZeile(&verkleinerung, gesammelt, ergebnis->pixel + std::size_t(zielZeile) * breite * 4);
    ergebnis->vollstaendig = true;
    jpeg_finish_decompress(info);
}

void GibFrei(void *pixel)
{
    std::free(pixel);
}

} // namespace

TJpegBild::TJpegBild(QByteArray daten, QString datei)
    : daten_(std::move(daten))
    , datei_(std::move(datei))
{
}

TJpegBild TJpegBild::Lade(const QString &dateiName)
{
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden: %2")
                                     .arg(dateiName, datei.errorString())
                                     .toStdString());
    const QByteArray daten = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("Datei \"%1\" kann nicht gelesen werden: %2")
                                     .arg(dateiName, datei.errorString())
                                     .toStdString());
    return LiesKopf(daten, dateiName);
}

TJpegBild TJpegBild::AusDaten(const QByteArray &daten)
{
    return LiesKopf(daten, QString());
}

TJpegBild TJpegBild::LiesKopf(const QByteArray &daten, const QString &datei)
{
    TJpegBild bild(daten, datei);
    if (daten.isEmpty())
        return bild;
    TDekodierAuftrag auftrag{.quelle = QuelleAus(daten),
                             .nurKopf = true,
                             .zielBreite = 0,
                             .zielHoehe = 0,
                             .bildBreite = 0,
                             .bildHoehe = 0,
                             .ergebnis = {}};
    const int code = MitDekompressor(DekodiereAuftrag, &auftrag);
    if (code != 0)
        throw TJpegFehler(code, datei);
    if (std::uint64_t(auftrag.bildBreite) * auftrag.bildHoehe > groesstePixelzahl)
        throw TJpegFehler(JERR_IMAGE_TOO_BIG, datei);
    bild.groesse_ = QSize(int(auftrag.bildBreite), int(auftrag.bildHoehe));
    return bild;
}

void TJpegBild::Zeichne(QPainter &maler, const QRect &ziel)
{
    int code = 0;
    if (!dekodierVersucht_) {
        const QSize geraeteGroesse = maler.deviceTransform().mapRect(QRectF(ziel)).toAlignedRect().size();
        if (geraeteGroesse.isEmpty())
            return;
        dekodierVersucht_ = true;
        code = Dekodiere(geraeteGroesse);
    }
    if (!dekodiert_.isNull())
        maler.drawImage(ziel, dekodiert_);
    if (code != 0)
        throw TJpegFehler(code, datei_);
}

// Also reads the header when loading did not, which for an empty file is where its error shows.
int TJpegBild::Dekodiere(QSize geraeteGroesse)
{
    TDekodierAuftrag auftrag{.quelle = QuelleAus(daten_),
                             .nurKopf = false,
                             .zielBreite = JDIMENSION(geraeteGroesse.width()),
                             .zielHoehe = JDIMENSION(geraeteGroesse.height()),
                             .bildBreite = 0,
                             .bildHoehe = 0,
                             .ergebnis = {}};
    const int code = MitDekompressor(DekodiereAuftrag, &auftrag);
    const TDekodiert &ergebnis = auftrag.ergebnis;
    if (ergebnis.pixel) {
        const QImage bild(ergebnis.pixel, int(ergebnis.breite), int(ergebnis.hoehe), qsizetype(ergebnis.breite) * 4,
                          QImage::Format_RGBX8888, GibFrei, ergebnis.pixel);
        if (ergebnis.vollstaendig)
            dekodiert_ = bild;
    }
    // Decoded at most once: the file's bytes are not needed any more.
    daten_ = QByteArray();
#ifdef __GLIBC__
    // glibc keeps freed heap memory resident for its next allocations, and a camera photo's bytes are
    // megabytes: without this, 98 of them would stay resident after all were drawn. (Windows hands
    // blocks this large back to the system as they are freed.)
    malloc_trim(0);
#endif
    return code;
}
