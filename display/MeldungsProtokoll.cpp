/*
 * Sends the program's reports and Qt's messages through one bounded queue to a detached writer
 * thread. Protokolliere and QtMeldung format a line and queue it; Arbeite takes the whole queue at
 * once and passes it to SchreibeProtokollZeile. One mutex guards the queue, the count of lost
 * lines and the flag that a write is under way.
 */
#include "display/MeldungsProtokoll.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QByteArray>

#include "display/ProtokollZiel.h"

namespace {

// The queue and its writer thread, one for the process. Never destroyed: a writer that a full pipe
// holds at the program's end must not hold its exit too.
class TProtokollSchreiber final
{
public:
    static TProtokollSchreiber &Einziger()
    {
        static TProtokollSchreiber *const schreiber = new TProtokollSchreiber;
        return *schreiber;
    }

    void Schreibe(QByteArray zeile)
    {
        {
            std::lock_guard gesperrt(sperre_);
            // A full queue drops the new line, not an old one, so the lines already waiting keep
            // their order.
            if (wartend_.size() >= std::size_t(wartendeProtokollZeilen)) {
                ++verloren_;
                return;
            }
            wartend_.push_back(std::move(zeile));
        }
        // The writer and callers of Leere wait on the same condition, so waking just one could
        // miss the writer.
        signal_.notify_all();
    }

    bool Leere(std::chrono::milliseconds frist)
    {
        std::unique_lock gesperrt(sperre_);
        // An empty queue is not enough: the writer may still hold lines it has taken, which
        // schreibt_ shows. False when the time runs out first.
        return signal_.wait_for(gesperrt, frist, [this] { return wartend_.empty() && verloren_ == 0 && !schreibt_; });
    }

private:
    TProtokollSchreiber()
        : thread_([this] { Arbeite(); })
    {
        thread_.detach();
    }

    void Arbeite()
    {
        std::unique_lock gesperrt(sperre_);
        for (;;) {
            signal_.wait(gesperrt, [this] { return !wartend_.empty() || verloren_ > 0; });
            // Taken together: the lines counted were lost after every line taken here had been queued.
            std::deque<QByteArray> zeilen = std::exchange(wartend_, {});
            const std::size_t verloren = std::exchange(verloren_, 0);
            schreibt_ = true;
            // Written without the lock, so that a blocked write does not hold up Schreibe.
            gesperrt.unlock();
            for (const QByteArray &zeile : zeilen)
                SchreibeProtokollZeile(zeile);
            if (verloren > 0)
                SchreibeProtokollZeile(
                    (ProtokollZeile(QDateTime::currentDateTime(),
                                    QStringLiteral("%1 Meldungen fehlen hier: das Protokoll nahm sie nicht an, "
                                                   "solange es voll war")
                                        .arg(verloren))
                     + QLatin1Char('\n'))
                        .toLocal8Bit());
            gesperrt.lock();
            schreibt_ = false;
            // Wakes Leere, whose condition can become true only here, after the batch is written.
            signal_.notify_all();
        }
    }

    std::mutex sperre_;
    std::condition_variable signal_;
    std::deque<QByteArray> wartend_;
    std::size_t verloren_ = 0;
    bool schreibt_ = false;
    // Declared last, because members are initialised in this order and the thread uses the others
    // as soon as it starts.
    std::thread thread_;
};

void QtMeldung(QtMsgType art, const QMessageLogContext &kontext, const QString &meldung)
{
    const QByteArray zeile = (qFormatLogMessage(art, kontext, meldung) + QLatin1Char('\n')).toLocal8Bit();
    if (art != QtFatalMsg) {
        TProtokollSchreiber::Einziger().Schreibe(zeile);
        return;
    }
    // Qt ends the program when this returns: what led to it first, then the line itself.
    TProtokollSchreiber::Einziger().Leere(std::chrono::milliseconds(200));
    SchreibeProtokollZeile(zeile);
}

} // namespace

QString ProtokollZeile(const QDateTime &zeit, const QString &meldung)
{
    QString text = meldung;
    // First the pair as one, or a CR LF would leave two blanks: "a\r\nb" becomes "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &zeichen : text)
        if (zeichen.category() == QChar::Other_Control || zeichen == QChar::LineSeparator
            || zeichen == QChar::ParagraphSeparator)
            zeichen = QLatin1Char(' ');
    return zeit.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + text;
}

void Protokolliere(const QString &meldung)
{
    TProtokollSchreiber::Einziger().Schreibe(
        (ProtokollZeile(QDateTime::currentDateTime(), meldung) + QLatin1Char('\n')).toLocal8Bit());
}

void LeiteQtMeldungenUm()
{
    qInstallMessageHandler(QtMeldung);
}

bool LeereProtokoll(std::chrono::milliseconds frist)
{
    return TProtokollSchreiber::Einziger().Leere(frist);
}
