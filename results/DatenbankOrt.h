#pragma once

#include <QString>

#include "results/VerbindungsDaten.h"

// Where the display's database name comes from, for the messages that name it.
enum class TNamensHerkunft {
    gegeben,     // set as it is, by no setting of the installation
    zeile14,     // the folder on line 14 of FCONFIG.DAT joined with fs.fdb
    zeile14Leer, // line 14 empty: fs.fdb, resolved by the client or the server
};

// The database as a message names it for the operator, before the client's own text: its name,
// where that comes from and which server, from Rangliste.ini, holds it. Never the password.
QString BeschreibeDatenbank(const TVerbindungsDaten &daten, const QString &datenbank, TNamensHerkunft herkunft);

// A name that begins with a drive letter, D:\Schiessen\fs.fdb, names a file of a Windows PC. Without a
// server, a client on a system without drive letters would take the letter for a host to reach over
// the network: such a name is refused (TDatenbankFehler) with a message that says a server must be set.
void PruefeLaufwerk(const TVerbindungsDaten &daten, const QString &datenbank, TNamensHerkunft herkunft);
