#include "web/DeskriptorGrenze.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <algorithm>

#include <sys/resource.h>
#endif

#ifdef Q_OS_WIN

// A socket is a handle on Windows, and a process's handles have no limit to raise.
void ErlaubeVerbindungen(int) {}

#else

// A thousand clients need a thousand file descriptors; many systems allow a process only 1024
// unless it asks, up to the hard limit.
void ErlaubeVerbindungen(int verbindungen)
{
    rlimit grenze{};
    if (getrlimit(RLIMIT_NOFILE, &grenze) != 0)
        return;
    const rlim_t gebraucht = rlim_t(verbindungen) + 256;
    if (grenze.rlim_cur >= gebraucht)
        return;
    grenze.rlim_cur = std::min(gebraucht, grenze.rlim_max);
    setrlimit(RLIMIT_NOFILE, &grenze);
}

#endif
