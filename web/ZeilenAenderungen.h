#pragma once

#include <vector>

#include <QByteArrayView>

// One step of turning the rows of one version of the ranking into those of a later one, applied in
// order: keep the next rows, skip the next rows, or add new rows.
struct TZeilenSchritt
{
    enum TArt : quint8 { behalte, entferne, neu };
    TArt art;
    int anzahl;

    friend bool operator==(const TZeilenSchritt &, const TZeilenSchritt &) = default;
};
using TZeilenAenderungen = std::vector<TZeilenSchritt>;

// Where the rows of a later version come from in an earlier one, in runs: from the earlier one's row
// herkunft (0-based) on, or new (herkunft -1).
struct TZeilenHerkunft
{
    int herkunft;
    int anzahl;

    friend bool operator==(const TZeilenHerkunft &, const TZeilenHerkunft &) = default;
};
using THerkunft = std::vector<TZeilenHerkunft>;

// How the rows alt become the rows neu, rows compared as bytes. A result added, removed or moved
// takes a few steps, whatever the size of the ranking.
TZeilenAenderungen VergleicheZeilen(const std::vector<QByteArrayView> &alt, const std::vector<QByteArrayView> &neu);

// A version's rows as they come from itself.
THerkunft Unveraendert(int zeilen);
// Where the rows come from in the earlier version after a further step's changes.
THerkunft WendeAn(const THerkunft &herkunft, const TZeilenAenderungen &aenderungen);
// The changes that turn the earlier version's rows into these.
TZeilenAenderungen AenderungenAus(const THerkunft &herkunft);
