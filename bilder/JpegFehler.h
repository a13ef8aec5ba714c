#pragma once

#include <csetjmp>
#include <cstdio>

#include <QString>

#include <jpeglib.h>
#include <jerror.h>

#include "settings/FehlerMitKontext.h"

// libjpeg reports an error by calling error_exit, which must not return. Ours jumps back to the
// setjmp of the function that set the manager up; that function then holds the error number in
// basis.msg_code. Between that setjmp and the libjpeg calls only plain locals may live: a jump
// skips destructors.
struct TJpegFehlerSprung
{
    jpeg_error_mgr basis;
    std::jmp_buf sprung;
};

// Sets the manager up for one libjpeg object. Warnings, libjpeg's name for damage it can get over,
// are counted by libjpeg and otherwise not shown anywhere.
jpeg_error_mgr *RichteJpegFehlerEin(TJpegFehlerSprung &fehler);

// The work done on one libjpeg object: it creates the object (jpeg_create_compress or
// jpeg_create_decompress) and goes on from there. A jump of an error skips its frame, so it may
// hold only plain locals; what it hands out goes through auftrag, which lives in the caller.
using TJpegArbeit = void (*)(j_common_ptr info, void *auftrag);

// Runs arbeit on info, whose error manager fehler must be; returns 0, or libjpeg's error number when
// it gave up. The object is destroyed on both paths. It and the manager belong to the caller, as
// does everything read after a jump: a local of the function that calls setjmp, changed before the
// jump, has no defined value after it. info must be zeroed, so that an error before the object is
// created leaves nothing to destroy.
int FuehreJpegArbeitAus(j_common_ptr info, TJpegFehlerSprung &fehler, TJpegArbeit arbeit, void *auftrag);

// An error of libjpeg's, known by its number, "JPEG-Fehler #53" for a file that is not a JPEG, and as
// its context the file it was met in, so that the operator knows which of up to 98 pictures to
// replace: "JPEG-Fehler #53 (Sponsoring3.jpg).". A picture from memory has no file to name.
class TJpegFehler final : public TFehlerMitKontext
{
public:
    explicit TJpegFehler(int code, const QString &datei = {});
};
