#pragma once

#include <stdexcept>

#include <QString>

namespace Firebird {
class IMaster;
class IStatus;
}

// A failure of the database or its client, with the server's or client's message.
class TDatenbankFehler : public std::runtime_error
{
public:
    explicit TDatenbankFehler(const QString &meldung, bool verbindungVerloren = false);

    // The attachment is dead (network gone, server shut down): it must be dropped and made anew.
    bool IstVerbindungVerloren() const { return verbindungVerloren_; }

private:
    bool verbindungVerloren_;
};

// Turns the client's status vector into the message the client formats for it.
TDatenbankFehler DatenbankFehler(Firebird::IMaster *master, Firebird::IStatus *status);
