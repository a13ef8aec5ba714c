#pragma once

#include "results/FbHandle.h"

namespace Firebird {
class IAttachment;
class IMaster;
class ITransaction;
class ThrowStatusWrapper;
}

// A read-only read-committed transaction, as the display reads the ranking. One that is left by an
// exception is rolled back at once, so that a failed fetch does not keep a transaction open on the
// server until the next reload.
class TLeseTransaktion final
{
public:
    TLeseTransaktion(Firebird::IMaster *master, Firebird::ThrowStatusWrapper &status,
                     Firebird::IAttachment *verbindung);
    ~TLeseTransaktion();
    TLeseTransaktion(const TLeseTransaktion &) = delete;
    TLeseTransaktion &operator=(const TLeseTransaktion &) = delete;

    Firebird::ITransaction *get() const { return transaktion_.get(); }
    // Commits: what was read is done with.
    void Schliesse(Firebird::ThrowStatusWrapper &status);

private:
    Firebird::IMaster *master_;
    TFbHandle<Firebird::ITransaction> transaktion_;
};
