/*
 * Runs the event loop for tests under a time limit and measures how long it stands still.
 */
#include "tests/support/Ereignisschleife.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

namespace {

constexpr int sondenTakt = 5; // ms

} // namespace

bool LaufeBis(const std::function<bool()> &erfuellt, std::chrono::milliseconds frist)
{
    QElapsedTimer uhr;
    uhr.start();
    QTimer wecker;
    // Wakes the loop every 20 ms. Without it, WaitForMoreEvents could sleep past the deadline when
    // no event arrives.
    wecker.start(20);
    while (!erfuellt() && uhr.elapsed() < frist.count())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return erfuellt();
}

void LaufeFuer(std::chrono::milliseconds dauer)
{
    QElapsedTimer uhr;
    uhr.start();
    // The extra second keeps the deadline from ending the run before the condition does.
    LaufeBis([&] { return uhr.elapsed() >= dauer.count(); }, dauer + std::chrono::seconds(1));
}

TSchleifenSonde::TSchleifenSonde()
{
    timer_.start(sondenTakt, Qt::PreciseTimer, this);
    uhr_.start();
}

std::chrono::milliseconds TSchleifenSonde::LaengsteLuecke() const
{
    // Adds the gap still running, which no timer event has recorded yet.
    return std::chrono::milliseconds(std::max(laengste_, uhr_.elapsed()));
}

void TSchleifenSonde::SetzeZurueck()
{
    laengste_ = 0;
    uhr_.restart();
}

void TSchleifenSonde::timerEvent(QTimerEvent *ereignis)
{
    if (ereignis->timerId() != timer_.timerId()) {
        QObject::timerEvent(ereignis);
        return;
    }
    // restart() returns the time since the last turn and begins the next gap at once.
    laengste_ = std::max(laengste_, uhr_.restart());
}
