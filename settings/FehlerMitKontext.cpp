/*
 * Passes both texts through FehlerText, so a NUL looks alike in each.
 */
#include "settings/FehlerMitKontext.h"

#include "settings/FehlerText.h"

TFehlerMitKontext::TFehlerMitKontext(const QString &meldung, const QString &mitKontext)
    : std::runtime_error(FehlerText(mitKontext))
    , meldung_(QString::fromStdString(FehlerText(meldung)))
{
}
