/*
 * Makes a libjpeg error jump back to the caller's setjmp point instead of ending the process, and
 * silences its messages.
 */
#include "display/JpegFehler.h"

#include <string>

namespace {

[[noreturn]] void springeZurueck(j_common_ptr info)
{
    // The cast relies on basis standing at the start of TJpegFehlerSprung.
    std::longjmp(reinterpret_cast<TJpegFehlerSprung *>(info->err)->sprung, 1);
}

void gibNichtsAus(j_common_ptr)
{
}

} // namespace

jpeg_error_mgr *RichteJpegFehlerEin(TJpegFehlerSprung &fehler)
{
    jpeg_std_error(&fehler.basis);
    fehler.basis.error_exit = springeZurueck;
    fehler.basis.output_message = gibNichtsAus;
    return &fehler.basis;
}

TJpegFehler::TJpegFehler(int code)
    : std::runtime_error("JPEG-Fehler #" + std::to_string(code))
{
}
