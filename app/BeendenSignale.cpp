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

#else

// Elsewhere the system ends a program by closing its window.
void SperreBeendenSignale() {}
void BeendeBeiSignal(QCoreApplication &) {}

#endif
