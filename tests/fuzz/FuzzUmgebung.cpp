/*
 * Gives a fuzz target its raw input as a named file in the current directory. The inputs of one
 * process share a temporary folder, which is entered for the guard's lifetime and left again by
 * its destructor.
 */
#include "tests/fuzz/FuzzUmgebung.h"

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

[[noreturn]] void Abbruch(const char *was)
{
    std::fprintf(stderr, "%s\n", was);
    std::abort();
}

// Made at the first input and removed when the process ends normally.
const QTemporaryDir &Verzeichnis()
{
    static const QTemporaryDir verzeichnis;
    if (!verzeichnis.isValid())
        Abbruch("no temporary directory");
    return verzeichnis;
}

} // namespace

TEingabeDatei::TEingabeDatei(const char *name, const std::uint8_t *daten, std::size_t laenge)
    : vorher_(QDir::currentPath())
{
    QFile datei(Verzeichnis().filePath(QString::fromLatin1(name)));
    // Truncating keeps the tail of a longer earlier input out of this one.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || datei.write(reinterpret_cast<const char *>(daten), qint64(laenge)) != qint64(laenge))
        Abbruch("cannot write the input file");
    // Flushes the buffered bytes before the code under test opens the file.
    datei.close();
    if (!QDir::setCurrent(Verzeichnis().path()))
        Abbruch("cannot enter the temporary directory");
}

TEingabeDatei::~TEingabeDatei()
{
    QDir::setCurrent(vorher_);
}

void Pruefe(bool bedingung, const char *was)
{
    if (bedingung)
        return;
    std::fprintf(stderr, "violated: %s\n", was);
    // Aborts instead of throwing, so a target's own catch block cannot swallow the violation.
    std::abort();
}
