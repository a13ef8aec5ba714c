#pragma once

#include <QString>

#include "results/FbHandle.h"

namespace Firebird {
class IAttachment;
class IMaster;
}

// The floor under every reload: the ranking query run through the same client library and the same
// kind of attachment and the same transaction as the display's, each row fetched into one buffer that the
// next row overwrites. No text, no model: what is left is the engine's and the client's own work.
class TRohAbruf final
{
public:
    explicit TRohAbruf(const QString &datenbank);
    ~TRohAbruf();
    TRohAbruf(const TRohAbruf &) = delete;
    TRohAbruf &operator=(const TRohAbruf &) = delete;

    // Returns the number of rows fetched.
    int Abrufen();

private:
    Firebird::IMaster *master_;
    TFbHandle<Firebird::IAttachment> verbindung_;
};
