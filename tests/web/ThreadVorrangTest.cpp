/*
 * Checks that a thread can lower its own priority without touching that of the thread that started
 * it, asking the system for both values.
 */
#include "web/ThreadVorrang.h"

#include <thread>

#include <QtGlobal>

#include <gmock/gmock.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The calling thread's priority as the system reports it, in the system's own scale.
int Vorrang()
{
#ifdef Q_OS_WIN
    return GetThreadPriority(GetCurrentThread());
#else
    // Linux keeps a nice value for each thread, so the thread id here yields the calling thread's
    // own.
    return getpriority(PRIO_PROCESS, id_t(gettid()));
#endif
}

TEST(ThreadVorrang, TheCallingThreadYieldsAndTheOthersKeepTheirs)
{
    const int vorher = Vorrang();
    int imThread = vorher;
    std::thread([&] {
        SenkeVorrangDiesesThreads();
        imThread = Vorrang();
    }).join();
#ifdef Q_OS_WIN
    EXPECT_EQ(imThread, THREAD_PRIORITY_BELOW_NORMAL);
#else
    EXPECT_EQ(imThread, 10) << "nice 10";
#endif
    EXPECT_EQ(Vorrang(), vorher) << "the window's thread keeps its priority";
}

} // namespace
