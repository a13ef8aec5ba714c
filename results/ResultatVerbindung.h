#pragma once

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
// A lost attachment is dropped and made anew by the next run; a run that takes longer than the answer
// limit is cut off by a watchdog, so that a server that stops answering does not freeze the display.
class TResultatVerbindung final
{
public:
    explicit TResultatVerbindung(TVerbindungsDaten daten = {});
    ~TResultatVerbindung();
    TResultatVerbindung(const TResultatVerbindung &) = delete;
    TResultatVerbindung &operator=(const TResultatVerbindung &) = delete;

    // Closes the connection; the next one is made with these data.
    void SetzeVerbindungsDaten(TVerbindungsDaten daten);

    // The database name handed to the client as it is; a relative one is resolved by the client or server.
    void SetzeDatenbank(const QString &datenbank);
    const QString &Datenbank() const { return datenbank_; }
    // Places the database from the installation's database folder: in that folder, connected at once;
    // with no folder, "fs.fdb" as a relative name, connected by the first query.
    void SetzeDatenbankOrt(const QString &db_dir);
    // What the client is asked to attach: the name, or host/port:name for a server.
    QString VerbindungsName() const;

    // Closes the connection and attaches nothing from now on: every attempt fails with this message.
    // For deployment settings that could not be read, where no one can tell which database was meant.
    void Sperre(const QString &meldung);

    bool IstOffen() const { return bool(verbindung_); }
    // A failure, of the client or the server, leaves with a first line that names the database, where
    // its name comes from and the server, and the client's text below it.
    void Oeffne();
    void Schliesse();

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

    TVerbindungsDaten daten_;
    QString datenbank_ = QStringLiteral("fs.fdb");
    TNamensHerkunft herkunft_ = TNamensHerkunft::gegeben;
    QString sperre_; // empty: not locked
    Firebird::IMaster *master_ = nullptr;
    TWaechter waechter_; // outlives the attachment, whose detach it watches too
    TFbHandle<Firebird::IAttachment> verbindung_;
};
