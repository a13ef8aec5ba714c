/*
 * Turns timer ticks into ranking reads, at most one at a time, and hands on only the answer whose
 * number matches anfrage_, where 0 means that none is awaited.
 */
#include "results/LeseTakt.h"

TLeseTakt::TLeseTakt(TDatenbankThread &datenbank, std::chrono::seconds takt,
                     std::function<void(const TDatenbankAntwort &)> nimm, QObject *parent)
    : QObject(parent)
    , datenbank_(datenbank)
    , nimm_(std::move(nimm))
    , timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("TimerLeseTakt"));
    connect(timer_, &QTimer::timeout, this, &TLeseTakt::TimerLeseTaktTimer);
    connect(&datenbank_, &TDatenbankThread::Beantwortet, this, &TLeseTakt::NimmAntwort);
    timer_->start(takt);
}

void TLeseTakt::TimerLeseTaktTimer()
{
    if (!anfrage_)
        anfrage_ = datenbank_.LiesRanglisteWennFrei();
}

void TLeseTakt::NimmAntwort(const TDatenbankAntwort &antwort)
{
    if (anfrage_ && antwort.nr == anfrage_) {
        // Cleared before the call: left set by a throwing nimm_, it would stop every later tick
        // from asking.
        anfrage_ = 0;
        nimm_(antwort);
    }
}
