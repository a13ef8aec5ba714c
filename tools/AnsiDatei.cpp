/*
 * Writes new files and reports every failure as an exception. The text variant encodes all its
 * lines in memory before it hands the bytes on, so a line that cannot be encoded leaves no file
 * behind.
 */
#include "tools/AnsiDatei.h"

#include <stdexcept>

#include <QFile>

#include "settings/AnsiText.h"

void SchreibeAnsiDatei(const QString &pfad, const QStringList &zeilen)
{
    QByteArray inhalt;
    for (const QString &zeile : zeilen) {
        const std::optional<QByteArray> ansi = KodiereAnsi(zeile);
        if (!ansi)
            throw std::runtime_error(QStringLiteral("%1: ein Text lässt sich nicht in %2 schreiben")
                                         .arg(pfad, QLatin1String(ansiCodepage))
                                         .toStdString());
        inhalt += *ansi;
        inhalt += "\r\n";
    }
    SchreibeNeueDatei(pfad, inhalt);
}

void SchreibeNeueDatei(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    // NewOnly makes opening fail when the file exists, with no separate check beforehand.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(
            QStringLiteral("%1 lässt sich nicht neu anlegen: %2").arg(pfad, datei.errorString()).toStdString());
    // Flushed here because a buffered write can fail only when the bytes leave the buffer.
    if (datei.write(inhalt) != inhalt.size() || !datei.flush())
        throw std::runtime_error(
            QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(pfad, datei.errorString()).toStdString());
}
