/*
 * Replaces a file's content with the given bytes, turning a failed open, short write or refused
 * permission change into one exception.
 */
#include "bench/Datei.h"

#include <stdexcept>

#include <QFile>

void SchreibeDatei(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()
        || !datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error(pfad.toStdString() + " kann nicht geschrieben werden");
}
