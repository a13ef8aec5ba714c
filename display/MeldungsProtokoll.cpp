#include "display/MeldungsProtokoll.h"

#include <cstdio>

QString ProtokollZeile(const QDateTime &zeit, const QString &meldung)
{
    QString text = meldung;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &zeichen : text)
        if (zeichen.category() == QChar::Other_Control || zeichen == QChar::LineSeparator
            || zeichen == QChar::ParagraphSeparator)
            zeichen = QLatin1Char(' ');
    return zeit.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + text;
}

void Protokolliere(const QString &meldung)
{
    const QByteArray zeile = (ProtokollZeile(QDateTime::currentDateTime(), meldung) + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(zeile.constData(), 1, size_t(zeile.size()), stderr);
    std::fflush(stderr);
}
