#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "results/Rangliste.h"
#include "web/Gzip.h"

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

// The ranking of one reload as the web view serves it, built once: the JSON of /rangliste.json up
// to the page shown now, plain and as the beginning of a gzip stream. Immutable once built.
struct TWebRanglistenDaten
{
    qint64 version = 0;
    QByteArray kennung; // the run and the version, unique across restarts of the display
    QByteArray anfang;  // the JSON object without its closing brace and without "seite"
    TGzipAnfang anfangGzip;
};

// One answer, plain and compressed.
struct TWebTeil
{
    QByteArray roh;
    QByteArray gzip;
};

// Everything a request reads, replaced as a whole after each reload and each page turn: the
// ranking shared with the stand before it, the page shown now.
struct TWebStand
{
    std::shared_ptr<const TWebRanglistenDaten> rangliste;
    QByteArray etag;
    // The end of /rangliste.json: "seite" and the closing brace; anfang + ende is the whole text.
    TWebTeil ranglisteEnde;
    // /seite.json: the version, the rank limit and the page shown now.
    TWebTeil seite;
};

// Builds the ranking's data once per reload, in any thread. The version counts the reloads of this run.
// Nothing (nullptr) where halt is asked for before it is done.
std::shared_ptr<const TWebRanglistenDaten> BaueRanglistenDaten(const TWebRangliste &rangliste, qint64 version,
                                                               const std::stop_token &halt = {});

// A stand for the page shown now: the ranks its rows show, counted by seitenNr through the run, and
// the rank the screen pages up to (none where it is not known).
std::shared_ptr<const TWebStand> BaueStand(std::shared_ptr<const TWebRanglistenDaten> rangliste,
                                           const std::vector<int> &raenge, qint64 seitenNr,
                                           std::optional<int> rollenBis = std::nullopt);
