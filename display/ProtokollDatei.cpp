#include "display/ProtokollDatei.h"

#include <QDir>
#include <QFileInfo>

TProtokollDatei::TProtokollDatei(QString pfad, qint64 grenze)
    : pfad_(std::move(pfad))
    , grenze_(grenze)
    , datei_(pfad_)
{
}

QString TProtokollDatei::AeltereDatei(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".alt.") + info.suffix());
}

bool TProtokollDatei::Oeffne(QIODevice::OpenModeFlag art)
{
    if (datei_.isOpen())
        return true;
    QDir().mkpath(QFileInfo(pfad_).absolutePath());
    return datei_.open(QIODevice::WriteOnly | art);
}

void TProtokollDatei::Schreibe(QByteArrayView zeile)
{
    if (!Oeffne(QIODevice::Append))
        return;
    if (datei_.size() > 0 && datei_.size() + zeile.size() > grenze_) {
        // Windows renames no open file.
        datei_.close();
        const QString aeltere = AeltereDatei(pfad_);
        QFile::remove(aeltere);
        // Where another program holds the older file, the bound still holds: this one begins afresh.
        const bool verschoben = QFile::rename(pfad_, aeltere);
        if (!Oeffne(verschoben ? QIODevice::Append : QIODevice::Truncate))
            return;
    }
    // At once: what a display wrote before the power went off is what its log is read for.
    if (datei_.write(zeile.data(), zeile.size()) != zeile.size() || !datei_.flush())
        datei_.close();
}
