#include "display/ProtokollZiel.h"

#ifdef Q_OS_WIN
#include <chrono>
#include <cstdio>
#include <mutex>

#include <QStandardPaths>

#include "display/ProtokollDatei.h"
#else
#include <cerrno>

#include <unistd.h>
#endif

#ifdef Q_OS_WIN

namespace {

// %LOCALAPPDATA%\Rangliste\Rangliste.log, never the installation's folder.
QString ProtokollDateiPfad()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Rangliste/Rangliste.log");
}

} // namespace

// A window program started from the Start menu or the Startup folder has no standard error: the file
// in the user's own folder keeps the lines. Standard error gets them as well, where there is one (a
// console, a redirection).
void SchreibeProtokollZeile(QByteArrayView zeile)
{
    std::fwrite(zeile.data(), 1, size_t(zeile.size()), stderr);
    std::fflush(stderr);
    // The writer thread is the one caller but for a fatal message, which waits no longer than that.
    static std::timed_mutex sperre;
    std::unique_lock gesperrt(sperre, std::chrono::milliseconds(200));
    if (!gesperrt)
        return;
    static TProtokollDatei datei(ProtokollDateiPfad());
    // With CR LF, as standard error writes it in text mode and every Notepad reads it.
    QByteArray windowsZeile = zeile.toByteArray();
    if (windowsZeile.endsWith('\n') && !windowsZeile.endsWith("\r\n"))
        windowsZeile.insert(windowsZeile.size() - 1, '\r');
    datei.Schreibe(windowsZeile);
}

#else

// Straight to the descriptor: the stdio lock of stderr stays free for whoever else writes there.
void SchreibeProtokollZeile(QByteArrayView zeile)
{
    const char *rest = zeile.data();
    qsizetype uebrig = zeile.size();
    while (uebrig > 0) {
        const ssize_t geschrieben = ::write(STDERR_FILENO, rest, size_t(uebrig));
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben <= 0)
            return; // closed, or no standard error at all: the line goes nowhere, as on a terminal gone
        rest += geschrieben;
        uebrig -= geschrieben;
    }
}

#endif
