#pragma once

#include <QString>

#include "results/FbClient.h"
#include "results/FbHandle.h"
#include "results/Rangliste.h"

namespace Firebird {
class IAttachment;
class IMaster;
}

// How the display reaches the event database. The password is a deployment setting: there is none
// built in, and it is never shown or logged.
struct TVerbindungsDaten {
    QString server; // empty: a local connection (the embedded engine, or a local server holding the file)
    int port = 3050;
    QString benutzer = QStringLiteral("SYSDBA");
    QString passwort;
    QString clientBibliothek = StandardClientBibliothek();
};

// The one attachment to the event database and the ranking query run on it. It only ever reads: every
// run is a read-only read-committed transaction that fetches all rows and commits at once, so the
// display holds no transaction between runs and never stands in the way of the competition software.
class TResultatVerbindung final
{
public:
    explicit TResultatVerbindung(TVerbindungsDaten daten = {});
    ~TResultatVerbindung();
    TResultatVerbindung(const TResultatVerbindung &) = delete;
    TResultatVerbindung &operator=(const TResultatVerbindung &) = delete;

    // The database name handed to the client as it is; a relative one is resolved by the client or server.
    void setzeDatenbank(const QString &datenbank);
    const QString &datenbank() const { return datenbank_; }
    // Places the database from the installation's database folder: in that folder, connected at once;
    // with no folder, "fs.fdb" as a relative name, connected by the first query.
    void SetzeDatenbankOrt(const QString &db_dir);
    // What the client is asked to attach: the name, or host/port:name for a server.
    QString verbindungsName() const;

    bool istOffen() const { return bool(verbindung_); }
    void oeffnen();
    void schliessen();

    // Runs the ranking query and fetches its whole result; connects first when not connected.
    TRangliste FuehreRanglisteAus();

private:
    template <class Schritt>
    auto mitStatus(Schritt schritt);

    TVerbindungsDaten daten_;
    QString datenbank_ = QStringLiteral("fs.fdb");
    Firebird::IMaster *master_ = nullptr;
    TFbHandle<Firebird::IAttachment> verbindung_;
};
