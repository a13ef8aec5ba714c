#pragma once

#include <chrono>

#include <QString>

#include "results/DatenbankFehler.h"
#include "results/DatenbankOrt.h"
#include "results/FbHandle.h"
#include "results/Rangliste.h"
#include "results/VerbindungsDaten.h"
#include "results/Waechter.h"

namespace Firebird {
class IAttachment;
class IMaster;
}

// The one attachment to the event database and the ranking query run on it. It only ever reads: every
// run is a read-only read-committed transaction that fetches all rows and commits at once, so the
// display holds no transaction between runs and never stands in the way of the competition software.
// A lost attachment is dropped and made anew by the next run. Each step is bounded by a watchdog: an
// attempt to attach by the connect limit, the calls of a run and a detach by the answer limit; a step
// that outlives its limit fails with a message that says so, however long the client holds it. Its
// calls block: the display makes them on its database thread only (TDatenbankThread).
class TResultatVerbindung final
{
public:
    explicit TResultatVerbindung(TVerbindungsDaten daten = {});
    ~TResultatVerbindung();
    TResultatVerbindung(const TResultatVerbindung &) = delete;
    TResultatVerbindung &operator=(const TResultatVerbindung &) = delete;

    // What to attach to; a new one closes the connection, and the next attaches to it.
    void SetzeZiel(TDatenbankZiel ziel);
    void SetzeVerbindungsDaten(TVerbindungsDaten daten);
    void SetzeDatenbank(const QString &datenbank);
    const QString &Datenbank() const { return ziel_.datenbank; }
    // Closes the connection and places the database from the installation's database folder: in that
    // folder, connected at once; with no folder, "fs.fdb" as a relative name, connected by the first query.
    void SetzeDatenbankOrt(const QString &db_dir, TZeile14 zeile14 = TZeile14::gelesen);
    QString VerbindungsName() const { return ziel_.VerbindungsName(); }

    // Called on the watchdog's thread the moment a step outlives its limit, with the failure that step
    // ends in, while the step may still wait in the client.
    void SetzeBeiFristablauf(TWaechter::TBeiAblauf beiAblauf);

    bool IstOffen() const { return bool(verbindung_); }
    // A failure, of the client or the server, leaves with a first line that names the database, where
    // its name comes from and the server, and the client's text below it.
    void Oeffne();
    // Detaches, within the answer limit or the one given.
    void Schliesse();
    void Schliesse(std::chrono::milliseconds frist);

    // Runs the ranking query and fetches its whole result; connects first when not connected.
    TRangliste FuehreRanglisteAus();

private:
    template <class Schritt>
    auto MitStatus(Schritt schritt);
    template <class Schritt>
    auto FuehreBewachtAus(Schritt schritt);
    void Verbinde();
    TRangliste LiesRangliste();
    // The failure with what failed and the database it concerns in a first line before its text, as
    // context: the client's own message stays the failure's message.
    TDatenbankFehler MitDatenbank(const TDatenbankFehler &fehler, const char *wasScheiterte) const;
    TDatenbankFehler Oeffnungsfehler(const TDatenbankFehler &fehler) const;
    TDatenbankFehler Lesefehler(const TDatenbankFehler &fehler) const;

    TDatenbankZiel ziel_;
    Firebird::IMaster *master_ = nullptr;
    TWaechter waechter_; // outlives the attachment, whose detach it watches too
    TFbHandle<Firebird::IAttachment> verbindung_;
};
