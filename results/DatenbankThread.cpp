#include "results/DatenbankThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "results/ResultatVerbindung.h"

namespace {

std::atomic<int> verlasseneThreads{0};

} // namespace

// What the asking side and the thread share: the requests waiting, the one under way, and whether the
// client holds a step past its limit. The lock is never held across a client call.
struct TDatenbankThread::TGemeinsam
{
    struct TAuftrag
    {
        quint64 nr = 0;
        TArt art = TArt::Lies;
        TDatenbankZiel ziel;
    };

    std::mutex sperre;
    std::condition_variable signal;
    std::deque<TAuftrag> warteschlange;
    std::optional<quint64> laufend;           // the request under way, until it is answered
    std::optional<TDatenbankFehler> gehalten; // a step outlived its limit, and the client holds it still
    TDatenbankThread *frager = nullptr;       // where the answers go; null once it has gone
    bool ende = false;
    bool beendet = false;
    bool verlassen = false;

    // Under the lock, so that answers are posted in the order they are given.
    void Beantworte(TDatenbankAntwort antwort)
    {
        if (!frager)
            return;
        // Posted: should the asker go before it arrives, the event goes with it.
        TDatenbankThread *an = frager;
        QMetaObject::invokeMethod(
            an, [an, antwort = std::move(antwort)]() mutable { an->NimmAntwort(std::move(antwort)); },
            Qt::QueuedConnection);
    }

    void Beantworte(quint64 nr, const TDatenbankFehler &fehler)
    {
        TDatenbankAntwort antwort;
        antwort.nr = nr;
        antwort.fehler = fehler;
        Beantworte(std::move(antwort));
    }

    // On the watchdog's thread, when a step's time is up: that request and every waiting one have failed.
    void FristAbgelaufen(const TDatenbankFehler &fehler)
    {
        std::lock_guard gesperrt(sperre);
        gehalten = fehler;
        if (laufend)
            Beantworte(*std::exchange(laufend, std::nullopt), fehler);
        for (const TAuftrag &auftrag : warteschlange)
            Beantworte(auftrag.nr, fehler);
        warteschlange.clear();
    }

    static TDatenbankAntwort Fuehre(TResultatVerbindung &verbindung, const TAuftrag &auftrag)
    {
        TDatenbankAntwort antwort;
        antwort.nr = auftrag.nr;
        try {
            if (auftrag.art == TArt::Oeffne) {
                // As the installation's database folder is set: closed if open, then opened at once.
                verbindung.Schliesse();
                verbindung.SetzeZiel(auftrag.ziel);
                verbindung.Oeffne();
            } else {
                verbindung.SetzeZiel(auftrag.ziel);
                antwort.gelesen = QDateTime::currentDateTime();
                antwort.rangliste = verbindung.FuehreRanglisteAus();
            }
        } catch (const TDatenbankFehler &fehler) {
            antwort.fehler = fehler;
        } catch (const std::exception &fehler) {
            antwort.fehler = TDatenbankFehler(QString::fromUtf8(fehler.what()));
        }
        antwort.offen = verbindung.IstOffen();
        return antwort;
    }

    void Arbeite()
    {
        {
            TResultatVerbindung verbindung;
            verbindung.SetzeBeiFristablauf([this](const TDatenbankFehler &fehler) { FristAbgelaufen(fehler); });
            for (;;) {
                TAuftrag auftrag;
                {
                    std::unique_lock gesperrt(sperre);
                    signal.wait(gesperrt, [this] { return ende || !warteschlange.empty(); });
                    if (ende)
                        break;
                    auftrag = std::move(warteschlange.front());
                    warteschlange.pop_front();
                    laufend = auftrag.nr;
                }
                TDatenbankAntwort antwort = Fuehre(verbindung, auftrag);
                std::lock_guard gesperrt(sperre);
                // Unless the watchdog has answered already, at the limit.
                if (laufend == auftrag.nr)
                    Beantworte(std::move(antwort));
                laufend.reset();
                gehalten.reset();
            }
            try {
                verbindung.Schliesse(abschiedsFrist);
            } catch (const std::exception &) {
                // The server drops an attachment whose client has gone.
            }
        }
        std::lock_guard gesperrt(sperre);
        beendet = true;
        if (verlassen)
            --verlasseneThreads;
        signal.notify_all();
    }
};

TDatenbankThread::TDatenbankThread(QObject *parent)
    : QObject(parent)
    , gemeinsam_(std::make_shared<TGemeinsam>())
{
    qRegisterMetaType<TDatenbankAntwort>();
    ziel_.herkunft = TNamensHerkunft::vorgabe;
    gemeinsam_->frager = this;
    thread_ = std::thread([gemeinsam = gemeinsam_] { gemeinsam->Arbeite(); });
}

TDatenbankThread::~TDatenbankThread()
{
    TGemeinsam &g = *gemeinsam_;
    std::unique_lock gesperrt(g.sperre);
    g.frager = nullptr;
    g.ende = true;
    g.warteschlange.clear();
    g.signal.notify_all();
    // The detach's limit, and a little for the abort to take effect.
    if (g.signal.wait_for(gesperrt, abschiedsFrist + std::chrono::milliseconds(250), [&g] { return g.beendet; })) {
        gesperrt.unlock();
        thread_.join();
        return;
    }
    g.verlassen = true;
    ++verlasseneThreads;
    gesperrt.unlock();
    thread_.detach();
}

void TDatenbankThread::SetzeVerbindungsDaten(TVerbindungsDaten daten)
{
    ziel_.daten = std::move(daten);
}

void TDatenbankThread::SetzeDatenbank(const QString &datenbank)
{
    ziel_.SetzeDatenbank(datenbank);
}

bool TDatenbankThread::SetzeDatenbankOrt(const QString &db_dir, TZeile14 zeile14)
{
    return ziel_.SetzeDatenbankOrt(db_dir, zeile14);
}

void TDatenbankThread::Sperre(const QString &meldung)
{
    ziel_.sperre = meldung;
}

quint64 TDatenbankThread::Oeffne()
{
    return Frage(TArt::Oeffne);
}

quint64 TDatenbankThread::LiesRangliste()
{
    return Frage(TArt::Lies);
}

quint64 TDatenbankThread::LiesRanglisteWennFrei()
{
    return Frage(TArt::Lies, true);
}

quint64 TDatenbankThread::Frage(TArt art, bool nurWennFrei)
{
    quint64 nr = 0;
    {
        TGemeinsam &g = *gemeinsam_;
        std::lock_guard gesperrt(g.sperre);
        if (nurWennFrei && (g.laufend || !g.warteschlange.empty()))
            return 0;
        nr = ++letzteNr_;
        ++offeneAnfragen_;
        // No second attempt while the client holds one: the answer is the failure it was answered with.
        if (g.gehalten) {
            g.Beantworte(nr, *g.gehalten);
            return nr;
        }
        g.warteschlange.push_back({nr, art, ziel_});
    }
    gemeinsam_->signal.notify_all();
    return nr;
}

void TDatenbankThread::NimmAntwort(TDatenbankAntwort antwort)
{
    --offeneAnfragen_;
    offen_ = antwort.offen;
    Q_EMIT Beantwortet(antwort);
}

bool DatenbankThreadVerlassen()
{
    return verlasseneThreads.load() > 0;
}
