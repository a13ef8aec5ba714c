#pragma once

#include <firebird/Interface.h>

#include "results/DatenbankFehler.h"

// A status object of the client, disposed when it goes out of scope.
class TFbStatus final
{
public:
    explicit TFbStatus(Firebird::IMaster *master)
        : status_(master->getStatus())
        , wrapper_(status_)
    {
    }
    ~TFbStatus() { status_->dispose(); }
    TFbStatus(const TFbStatus &) = delete;
    TFbStatus &operator=(const TFbStatus &) = delete;

    Firebird::ThrowStatusWrapper &Wrapper() { return wrapper_; }

private:
    Firebird::IStatus *status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs client calls with a fresh status; a failure leaves as a TDatenbankFehler with the client's message.
template <class Schritt>
auto MitFbStatus(Firebird::IMaster *master, Schritt schritt)
{
    TFbStatus status(master);
    try {
        return schritt(status.Wrapper());
    } catch (const Firebird::FbException &fehler) {
        throw DatenbankFehler(master, fehler.getStatus());
    }
}
