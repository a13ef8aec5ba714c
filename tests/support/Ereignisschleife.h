#pragma once

#include <chrono>
#include <functional>

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

// Runs the event loop of the calling thread until erfuellt() is true or the time is up; whether it is.
// It sleeps while nothing happens, and looks again at least every 20 ms.
bool LaufeBis(const std::function<bool()> &erfuellt, std::chrono::milliseconds frist);

// Runs the event loop for that long.
void LaufeFuer(std::chrono::milliseconds dauer);

// Measures how long the event loop of the thread it is made in goes without running: a timer of its
// own, due every few milliseconds, notes the longest time between two of its turns. A handler that
// waits (for the database, a pipe, another thread) shows as that long a gap.
class TSchleifenSonde final : public QObject
{
public:
    TSchleifenSonde();

    // The longest time between two turns since the probe was made or last reset, a gap still open
    // included.
    std::chrono::milliseconds LaengsteLuecke() const;
    void SetzeZurueck();

protected:
    void timerEvent(QTimerEvent *ereignis) override;

private:
    QBasicTimer timer_;
    QElapsedTimer uhr_;
    qint64 laengste_ = 0;
};
