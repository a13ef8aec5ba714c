#include "bilder/JpegFehler.h"

namespace {

[[noreturn]] void SpringeZurueck(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegFehlerSprung *>(info->err)->sprung, 1);
}

void GibNichtsAus(j_common_ptr) {}

QString JpegMeldung(int code)
{
    return QStringLiteral("JPEG-Fehler #%1").arg(code);
}

// The error box puts a full stop only after a character that sorts above it, and a closing
// parenthesis sorts below: the message with its file brings its own.
QString MitDatei(int code, const QString &datei)
{
    return datei.isEmpty() ? JpegMeldung(code) : QStringLiteral("%1 (%2).").arg(JpegMeldung(code), datei);
}

} // namespace

jpeg_error_mgr *RichteJpegFehlerEin(TJpegFehlerSprung &fehler)
{
    jpeg_std_error(&fehler.basis);
    fehler.basis.error_exit = SpringeZurueck;
    fehler.basis.output_message = GibNichtsAus;
    return &fehler.basis;
}

int FuehreJpegArbeitAus(j_common_ptr info, TJpegFehlerSprung &fehler, TJpegArbeit arbeit, void *auftrag)
{
    if (setjmp(fehler.sprung)) {
        jpeg_destroy(info);
        return fehler.basis.msg_code;
    }
    arbeit(info, auftrag);
    jpeg_destroy(info);
    return 0;
}

TJpegFehler::TJpegFehler(int code, const QString &datei)
    : TFehlerMitKontext(JpegMeldung(code), MitDatei(code, datei))
{
}
