#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QTimer>

#include "results/DatenbankThread.h"

// Reads the ranking on a cadence of its own, for a reader other than the window: the web view, which
// keeps phones fresh within seconds while the screen pages through a whole rotation before it reads
// again. Each tick asks the database thread for the read the window's reloads make, the same query in
// the same read-only transaction, and hands the answer, the rows or the failure, to nimm; it touches
// nothing of the window's, so the screen shows and reloads exactly as it would without it.
//
// A tick asks only while the database thread has nothing else to do (LiesRanglisteWennFrei): a tick
// that finds it busy asks nothing, since what it is busy with is the screen's reload, whose ranking
// the web view gets as well, or start-up's attach. So the screen's reload never waits behind a queue
// of these reads, at most behind the one under way. While the client holds an attempt past its limit
// the answer is that failure, at once, and no attempt starts.
class TLeseTakt final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLeseTakt)

public:
    // Ticks every takt from now on; asks and is answered on the thread this object lives in. nimm is
    // called from the event loop, and catches what it throws.
    TLeseTakt(TDatenbankThread &datenbank, std::chrono::seconds takt,
              std::function<void(const TDatenbankAntwort &)> nimm, QObject *parent = nullptr);

    const QTimer &Timer() const { return *timer_; }

public Q_SLOTS:
    // A tick of the cadence: asks for the ranking unless a read of its own is still unanswered or the
    // database thread is busy.
    void TimerLeseTaktTimer();

private:
    void NimmAntwort(const TDatenbankAntwort &antwort);

    TDatenbankThread &datenbank_;
    std::function<void(const TDatenbankAntwort &)> nimm_;
    quint64 anfrage_ = 0; // the read of its own under way
    QTimer *timer_;
};
