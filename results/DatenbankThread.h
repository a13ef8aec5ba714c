#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <QDateTime>
#include <QMetaType>
#include <QObject>

#include "results/DatenbankFehler.h"
#include "results/DatenbankOrt.h"
#include "results/Rangliste.h"

// The answer to one request to the database thread.
struct TDatenbankAntwort
{
    quint64 nr = 0;       // the request's number, as its asker was given it
    bool offen = false;   // whether the attachment is open after it
    TRangliste rangliste; // what a read fetched; no result open after a failure, nor for Oeffne
    QDateTime gelesen;    // when a read began: its rows are at least that fresh
    std::optional<TDatenbankFehler> fehler;
};
Q_DECLARE_METATYPE(TDatenbankAntwort)

// The display's database thread, and the asking side of it. Every call into the Firebird client
// (loading it, attach, prepare, fetch, detach, cancel) runs on that one thread, which owns the client,
// the attachment and its watchdog. Requests are worked off one after the other, so that no two client
// calls on the attachment ever overlap, and each is answered once, in the order asked, by the signal
// Beantwortet, queued like any event: the asker never waits.
//
// The limits of TVerbindungsDaten are the display's own: a step that outlives its limit is answered as
// failed when its time is up, by the watchdog's thread, though the client may hold it much longer (a
// connection attempt that the network never answers waits for the kernel's retries, two minutes on
// Linux). While the client holds it, every request is answered at once with the same failure, and none
// starts another attempt; the next request after the client has let go starts the next one.
//
// The answers go to every receiver of Beantwortet, and each asker takes those with its own numbers: the
// window reads the ranking for the screen, and the web view reads on a cadence of its own
// (LiesRanglisteWennFrei), with the same query and transaction, without touching the window's state.
// Requests are made, and answers received, on the thread this object lives in.
class TDatenbankThread final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDatenbankThread)

public:
    explicit TDatenbankThread(QObject *parent = nullptr);
    // Ends the thread after the step under way, detaching within abschiedsFrist. A thread that the
    // client holds longer is left to it (see DatenbankThreadVerlassen).
    ~TDatenbankThread() override;

    // What the next requests attach to: each takes along the one in effect when it is made. Until a
    // folder or a name is set, fs.fdb as designed.
    void SetzeVerbindungsDaten(TVerbindungsDaten daten);
    void SetzeDatenbank(const QString &datenbank);
    // True where a folder is given, which is to be opened at once (Oeffne).
    bool SetzeDatenbankOrt(const QString &db_dir, TZeile14 zeile14);
    // Attaches nothing from now on: every request fails with this message. For deployment settings
    // that could not be read, where no one can tell which database was meant.
    void Sperre(const QString &meldung);
    const QString &Datenbank() const { return ziel_.datenbank; }
    QString VerbindungsName() const { return ziel_.VerbindungsName(); }

    // The requests; each returns the number its answer carries. Oeffne closes an open attachment and
    // attaches anew; LiesRangliste runs the ranking query, attaching first where nothing is attached.
    quint64 Oeffne();
    quint64 LiesRangliste();
    // The same read for an asker that can do without it, such as the web view on a cadence of its
    // own: made only while no request waits or is under way, else not made at all (0), so that the
    // window's reload never waits behind a queue of them, at most behind the one under way, and
    // never more than one of them waits.
    quint64 LiesRanglisteWennFrei();

    // Whether the attachment was open at the latest answer.
    bool IstOffen() const { return offen_; }
    // Requests made and not answered yet.
    int OffeneAnfragen() const { return offeneAnfragen_; }

    // How long the thread gets to detach once its asker has gone: the program's end waits no longer.
    static constexpr std::chrono::milliseconds abschiedsFrist{500};

Q_SIGNALS:
    void Beantwortet(const TDatenbankAntwort &antwort);

private:
    struct TGemeinsam;
    enum class TArt { Oeffne, Lies };

    // nurWennFrei: 0 and nothing asked where a request waits or is under way.
    quint64 Frage(TArt art, bool nurWennFrei = false);
    void NimmAntwort(TDatenbankAntwort antwort);

    TDatenbankZiel ziel_;
    quint64 letzteNr_ = 0;
    int offeneAnfragen_ = 0;
    bool offen_ = false;
    std::shared_ptr<TGemeinsam> gemeinsam_; // shared with the thread, which may outlive this object
    std::thread thread_;
};

// True once a database thread was left in the client's hands as its asker went. The program then ends
// with std::_Exit: the client library's exit handlers would wait for that thread, for minutes.
bool DatenbankThreadVerlassen();
