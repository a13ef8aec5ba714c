#pragma once

#include <QString>

#include "results/VerbindungsDaten.h"
#include "settings/Einstellungen.h"

// Where the display's database name comes from, for the messages that name it.
enum class TNamensHerkunft {
    gegeben,      // set as it is, by no setting of the installation
    vorgabe,      // fs.fdb as designed: start-up stopped before it came to line 14 of FCONFIG.DAT
    zeile14,      // the folder on line 14 of FCONFIG.DAT joined with fs.fdb
    zeile14Leer,  // line 14 empty: fs.fdb, resolved where the one who opens it stands
    fconfigEndet, // FCONFIG.DAT ends before line 14: the same
    keinFconfig,  // no FCONFIG.DAT that can be read: the same
};

// What the display attaches to: how it reaches the database, the database's name and where that comes
// from; or, locked, no database at all. A value, so that every request to the database thread takes
// along the one in effect when it was made, and the thread reads nothing of the window's.
struct TDatenbankZiel
{
    TVerbindungsDaten daten;
    QString datenbank = QStringLiteral("fs.fdb");
    TNamensHerkunft herkunft = TNamensHerkunft::gegeben;
    QString sperre; // not empty: nothing is attached, every attempt fails with this message

    // The name handed to the client as it is; a relative one is resolved by the client or server.
    void SetzeDatenbank(const QString &name);
    // From the installation's database folder: fs.fdb in that folder, or fs.fdb alone where line 14
    // names none. True where a folder is given: then the connection opens at once.
    bool SetzeDatenbankOrt(const QString &db_dir, TZeile14 zeile14);

    // What the client is asked to attach: the name, or host/port:name for a server.
    QString VerbindungsName() const;
    // The database as a message names it for the operator, before the client's own text: its name,
    // where that comes from and which server, from Rangliste.ini, holds it. Never the password.
    QString Beschreibung() const;

    bool operator==(const TDatenbankZiel &) const = default;
};

// A name that begins with a drive letter, D:\Schiessen\fs.fdb, names a file of a Windows PC. Without a
// server, a client on a system without drive letters would take the letter for a host to reach over
// the network: such a name is refused (TDatenbankFehler) with a message that says a server must be set.
void PruefeLaufwerk(const TDatenbankZiel &ziel);

// A server resolves a name without a folder in its own folder, where another fs.fdb may lie: with a
// server set, such a name is refused (TDatenbankFehler), with what line 14 of FCONFIG.DAT must say.
void PruefeOrdner(const TDatenbankZiel &ziel);
