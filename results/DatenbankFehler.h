#pragma once

#include <QString>

#include "settings/FehlerMitKontext.h"

namespace Firebird {
class IMaster;
class IStatus;
}

// A failure of the database or its client, with the server's or client's message, and where it
// concerns a database, the line before it that names the database as context.
class TDatenbankFehler : public TFehlerMitKontext
{
public:
    explicit TDatenbankFehler(const QString &meldung, bool verbindungVerloren = false);
    TDatenbankFehler(const QString &meldung, const QString &mitKontext, bool verbindungVerloren);

    // The attachment is dead (network gone, server shut down): it must be dropped and made anew.
    bool IstVerbindungVerloren() const { return verbindungVerloren_; }

private:
    bool verbindungVerloren_;
};

// Turns the client's status vector into the message the client formats for it.
TDatenbankFehler DatenbankFehler(Firebird::IMaster *master, Firebird::IStatus *status);
