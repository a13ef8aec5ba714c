#include "web/ThreadVorrang.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN

void SenkeVorrangDiesesThreads()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

#else

// Linux gives each thread a nice value of its own, addressed by its thread id.
void SenkeVorrangDiesesThreads()
{
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
}

#endif
