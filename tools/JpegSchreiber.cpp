#include "tools/JpegSchreiber.h"

#include <algorithm>
#include <cstdlib>

#include "bilder/JpegFehler.h"

namespace {

// What the encoder reads: rows of samples in libjpeg's input layout.
struct TKodierAuftrag
{
    const unsigned char *pixel;
    qsizetype zeilenLaenge;
    JDIMENSION breite;
    JDIMENSION hoehe;
    int komponenten;
    J_COLOR_SPACE eingabe;
    bool ycck;
    int qualitaet;
    bool progressiv;
};

// The bytes come from libjpeg's memory destination, which allocates them with malloc: on an error
// too, *puffer holds what was written and the caller frees it.
struct TKodierErgebnis
{
    unsigned char *puffer;
    unsigned long laenge;
};

struct TKodierArbeit
{
    const TKodierAuftrag *auftrag;
    TKodierErgebnis *ergebnis;
};

void Kodiere(j_common_ptr basis, void *daten)
{
    const auto info = reinterpret_cast<j_compress_ptr>(basis);
    const auto *arbeit = static_cast<const TKodierArbeit *>(daten);
    const TKodierAuftrag *auftrag = arbeit->auftrag;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, &arbeit->ergebnis->puffer, &arbeit->ergebnis->laenge);
    info->image_width = auftrag->breite;
    info->image_height = auftrag->hoehe;
    info->input_components = auftrag->komponenten;
    info->in_color_space = auftrag->eingabe;
    jpeg_set_defaults(info);
    if (auftrag->ycck)
        jpeg_set_colorspace(info, JCS_YCCK);
    jpeg_set_quality(info, auftrag->qualitaet, TRUE);
    if (auftrag->progressiv)
        jpeg_simple_progression(info);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        JSAMPROW zeile = const_cast<JSAMPROW>(auftrag->pixel + info->next_scanline * auftrag->zeilenLaenge);
        jpeg_write_scanlines(info, &zeile, 1);
    }
    jpeg_finish_compress(info);
}

// The compressor lives here, outside the frame that calls setjmp.
int MitKompressor(const TKodierAuftrag *auftrag, TKodierErgebnis *ergebnis)
{
    jpeg_compress_struct info{};
    TJpegFehlerSprung fehler;
    info.err = RichteJpegFehlerEin(fehler);
    TKodierArbeit arbeit{auftrag, ergebnis};
    return FuehreJpegArbeitAus(reinterpret_cast<j_common_ptr>(&info), fehler, Kodiere, &arbeit);
}

// Inverted inks, the Adobe way: black is the largest of red, green and blue, and each ink is
// its colour relative to that. The result holds four bytes a pixel, C, M, Y, K, in the layout
// of an RGBA image.
QImage AlsAdobeCmyk(const QImage &bild)
{
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    QImage cmyk(rgb.size(), QImage::Format_RGBA8888);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *quelle = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *ziel = cmyk.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x, ziel += 4) {
            const int farbe[3] = {qRed(quelle[x]), qGreen(quelle[x]), qBlue(quelle[x])};
            const int schwarz = std::max({farbe[0], farbe[1], farbe[2]});
            for (int k = 0; k < 3; ++k)
                ziel[k] = uchar(schwarz == 0 ? 255 : (farbe[k] * 255 + schwarz / 2) / schwarz);
            ziel[3] = uchar(schwarz);
        }
    }
    return cmyk;
}

} // namespace

QByteArray KodiereJpeg(const QImage &bild, const TJpegOptionen &optionen)
{
    QImage quelle;
    int komponenten = 3;
    J_COLOR_SPACE eingabe = JCS_RGB;
    switch (optionen.farben) {
    case farben_rgb:
        quelle = bild.convertToFormat(QImage::Format_RGB888);
        break;
    case farben_grau:
        quelle = bild.convertToFormat(QImage::Format_Grayscale8);
        komponenten = 1;
        eingabe = JCS_GRAYSCALE;
        break;
    case farben_cmyk:
    case farben_ycck:
        quelle = AlsAdobeCmyk(bild);
        komponenten = 4;
        eingabe = JCS_CMYK;
        break;
    }
    const TKodierAuftrag auftrag{
        .pixel = quelle.constBits(),
        .zeilenLaenge = quelle.bytesPerLine(),
        .breite = JDIMENSION(quelle.width()),
        .hoehe = JDIMENSION(quelle.height()),
        .komponenten = komponenten,
        .eingabe = eingabe,
        .ycck = optionen.farben == farben_ycck,
        .qualitaet = optionen.qualitaet,
        .progressiv = optionen.progressiv,
    };
    TKodierErgebnis ergebnis{nullptr, 0};
    const int code = MitKompressor(&auftrag, &ergebnis);
    if (code != 0) {
        std::free(ergebnis.puffer);
        throw TJpegFehler(code);
    }
    const QByteArray jpeg(reinterpret_cast<const char *>(ergebnis.puffer), qsizetype(ergebnis.laenge));
    std::free(ergebnis.puffer);
    return jpeg;
}
