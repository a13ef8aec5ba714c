#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "results/FbHandle.h"
#include "results/VerbindungsDaten.h"

namespace Firebird {
class IAttachment;
class IMaster;
}

// Writes an event database the way the competition software does: the demo generator and the test
// fixtures use it. The display itself never writes. Text goes over a WIN1252 connection, so columns
// without a character set hold ANSI bytes, as the competition software's Windows programs leave them.
class TEventDatenbank final
{
public:
    using TZeile = std::vector<std::optional<QString>>; // nullopt: NULL

    // Creates a new database file (it must not exist yet).
    static TEventDatenbank Anlegen(const QString &name, const TVerbindungsDaten &daten = {});
    // Attaches an existing database.
    explicit TEventDatenbank(const QString &name, const TVerbindungsDaten &daten = {});
    ~TEventDatenbank();
    TEventDatenbank(TEventDatenbank &&) noexcept;
    TEventDatenbank &operator=(TEventDatenbank &&) = delete;
    TEventDatenbank(const TEventDatenbank &) = delete;
    TEventDatenbank &operator=(const TEventDatenbank &) = delete;

    // One statement in a transaction of its own.
    void FuehreAus(const QString &sql);
    // Inserts rows in one transaction, every value handed over as text for the server to convert.
    void FuegeEin(const QString &tabelle, const QStringList &spalten, const std::vector<TZeile> &zeilen);
    // The first column of the first row of a query, as an integer; nullopt for NULL or no row.
    std::optional<qint64> LiesGanzzahl(const QString &sql);

private:
    TEventDatenbank(const QString &name, const TVerbindungsDaten &daten, bool anlegen);

    Firebird::IMaster *master_;
    TFbHandle<Firebird::IAttachment> verbindung_;
};
