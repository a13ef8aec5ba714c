#include "display/ProtokollZiel.h"

#ifdef Q_OS_WIN
#include <cstdio>
#else
#include <cerrno>

#include <unistd.h>
#endif

#ifdef Q_OS_WIN

void SchreibeProtokollZeile(QByteArrayView zeile)
{
    std::fwrite(zeile.data(), 1, size_t(zeile.size()), stderr);
    std::fflush(stderr);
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
