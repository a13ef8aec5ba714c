#include "tests/support/QStringDrucken.h"

#include <QByteArray>

void PrintTo(const QString &text, std::ostream *aus)
{
    // Control characters are written as escapes, so that a test name or a failure shows them.
    *aus << '"';
    for (const QChar zeichen : text) {
        if (zeichen.unicode() < 0x20 || zeichen.unicode() == 0x7F)
            *aus << "\\x" << QByteArray::number(zeichen.unicode(), 16).rightJustified(2, '0').toStdString();
        else
            *aus << QString(zeichen).toStdString();
    }
    *aus << '"';
}
