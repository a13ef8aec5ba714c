/*
 * Moves the whole process into a temporary working directory and back, so two overlapping
 * instances would have to end in reverse order.
 */
#include "tests/support/ArbeitsVerzeichnis.h"

#include <stdexcept>

#include <QDir>
#include <QFile>

TArbeitsVerzeichnis::TArbeitsVerzeichnis()
    : vorher_(QDir::currentPath())
{
    if (!verzeichnis_.isValid() || !QDir::setCurrent(verzeichnis_.path()))
        throw std::runtime_error("no temporary working directory");
}

TArbeitsVerzeichnis::~TArbeitsVerzeichnis()
{
    // Runs before the members are destroyed, so the process has left the directory when
    // QTemporaryDir removes it.
    QDir::setCurrent(vorher_);
}

QString TArbeitsVerzeichnis::Pfad(const QString &name) const
{
    return name.isEmpty() ? verzeichnis_.path() : verzeichnis_.filePath(name);
}

void TArbeitsVerzeichnis::Schreibe(const QString &name, const QByteArray &inhalt) const
{
    QFile datei(Pfad(name));
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        throw std::runtime_error("cannot write test file " + name.toStdString());
}
