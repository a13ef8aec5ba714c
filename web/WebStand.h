#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "results/Rangliste.h"
#include "web/ZeilenAenderungen.h"

// A ranking read, as the web view gets it: the ranking with the titles the grid shows for it. The
// ranking is a copy that shares the texts with the grid's, so it can be read in another thread.
struct TWebRangliste
{
    TRangliste rangliste;
    QStringList titel; // the columns' titles as the grid shows them
    QString rangTitel; // the rank column's title
    QString sprache;   // "de", "fr" or "it": the page's own words
    QDateTime zeit;    // when it was read
};

// One answer, plain and compressed.
struct TWebTeil
{
    QByteArray roh;
    QByteArray gzip;
};

// One version of the ranking as /rangliste.json serves it: whole, and as what changed since each
// earlier version of this run that it still answers that way. Immutable once built.
struct TWebInhalt
{
    qint64 version = 0;
    QByteArray etag; // "<run>.<version>", quoted
    TWebTeil ganz;
    std::vector<std::pair<qint64, TWebTeil>> seit; // by the earlier version, this one's own first

    // The answer for a page that has that version, or nullptr: then it gets the whole.
    const TWebTeil *Seit(qint64 version) const;
};

// The identity of this run of the display: 16 hexadecimal digits, random, new at every start, so
// that versions, which count from 1 in every run, are never taken for an earlier run's.
const QByteArray &LaufKennung();

// The versions of one run, as the builder makes them one after the other (one thread at a time):
// the last version's JSON, and where its rows come from in the earlier versions it answers with
// what changed. The values are not kept beyond the JSON served.
class TWebVerlauf final
{
public:
    // How many earlier versions are answered with what changed since.
    static constexpr std::size_t frueherAnzahl = 32;

    // The version of this ranking: a new one where its content (rows, titles, columns, language)
    // differs from the last one's, else nullptr, and the last one stands. Nullptr too where halt is
    // asked for before it is done.
    std::shared_ptr<const TWebInhalt> Baue(const TWebRangliste &eingabe, const std::stop_token &halt = {});
    // Version 0, served before the first ranking: no columns, no rows.
    static std::shared_ptr<const TWebInhalt> Leer();

private:
    qint64 version_ = 0;
    QByteArray json_;             // the last version's whole JSON, shared with its answer
    qsizetype zeilenAnfang_ = 0;  // where its rows begin: before them the columns and their titles
    std::vector<quint32> zeilen_; // where each of its rows begins, and where one after the last would
    std::deque<std::pair<qint64, THerkunft>> frueher_; // where its rows come from, by earlier version, newest first
};

// What /seite.json says besides the version: when the ranking served was read, since when reads
// fail, the rank the screen pages up to, and the page it shows now (the ranks of its rows).
struct TWebSeite
{
    QDateTime zeit;
    std::optional<QDateTime> fehlerSeit;
    std::optional<int> rollenBis;
    std::vector<int> raenge;
};

// Everything a request reads, replaced as a whole after each read and each page turn.
struct TWebStand
{
    std::shared_ptr<const TWebInhalt> inhalt;
    TWebTeil seite; // /seite.json
};

std::shared_ptr<const TWebStand> BaueStand(std::shared_ptr<const TWebInhalt> inhalt, const TWebSeite &seite);

// A time as /seite.json gives it: ISO 8601 with its offset from UTC, such as 2026-12-18T14:03:21+01:00.
QByteArray IsoZeit(const QDateTime &zeit);
