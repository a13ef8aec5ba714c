/*
 * Replaces NULs in a copy, so the caller's text stays unchanged.
 */
#include "settings/FehlerText.h"

std::string FehlerText(const QString &meldung)
{
    return QString(meldung).replace(QChar(u'\0'), QChar(u'\u2400')).toStdString();
}
