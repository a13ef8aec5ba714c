#include "app/BeendenSignale.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <csignal>

#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t BeendenSignale()
{
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGTERM);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGHUP);
    return signale;
}

} // namespace

void SperreBeendenSignale()
{
    const sigset_t signale = BeendenSignale();
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);
}

void BeendeBeiSignal(QCoreApplication &anwendung)
{
    const sigset_t signale = BeendenSignale();
    const int fd = signalfd(-1, &signale, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return;
    auto *melder = new QSocketNotifier(fd, QSocketNotifier::Read, &anwendung);
    QObject::connect(melder, &QSocketNotifier::activated, &anwendung, [fd] {
        signalfd_siginfo info;
        while (read(fd, &info, sizeof info) == sizeof info) {
        }
        QCoreApplication::quit();
    });
}

#elif defined(Q_OS_WIN)
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

namespace {

// As the user closes it: every window gets its close event, then the event loop ends.
void SchliesseFenster()
{
    const QWindowList fenster = QGuiApplication::topLevelWindows();
    for (QWindow *f : fenster)
        f->close();
    QCoreApplication::quit();
}

// At a logoff or shutdown Windows asks every window with WM_QUERYENDSESSION, which Qt answers yes, and
// then says with WM_ENDSESSION that the session ends. From there the process can be ended at any
// moment, so the windows are closed while the message is handled.
class TSitzungsEnde final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &, void *nachricht, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(nachricht);
        if (msg->message == WM_ENDSESSION && msg->wParam)
            SchliesseFenster();
        return false; // Qt answers it as well
    }
};

HANDLE geschlossen = nullptr;

// The console's events (Ctrl+C, its window closed, logoff, shutdown) come in a thread of their own.
// The windows are closed in the main thread; for the last three the process ends when this returns,
// so it waits for that, within the five seconds Windows allows.
BOOL WINAPI Konsolenereignis(DWORD ereignis)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            SchliesseFenster();
            SetEvent(geschlossen);
        },
        Qt::QueuedConnection);
    if (ereignis == CTRL_CLOSE_EVENT || ereignis == CTRL_LOGOFF_EVENT || ereignis == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(geschlossen, 4000);
    return TRUE;
}

} // namespace

void SperreBeendenSignale() {}

void BeendeBeiSignal(QCoreApplication &anwendung)
{
    static TSitzungsEnde sitzungsEnde;
    anwendung.installNativeEventFilter(&sitzungsEnde);
    geschlossen = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (geschlossen)
        SetConsoleCtrlHandler(Konsolenereignis, TRUE);
}

#endif
