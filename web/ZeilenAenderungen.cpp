#include "web/ZeilenAenderungen.h"

#include <algorithm>
#include <optional>

#include <QHashFunctions>

namespace {

void Fuege(TZeilenAenderungen &aenderungen, TZeilenSchritt::TArt art, int anzahl)
{
    if (anzahl <= 0)
        return;
    if (!aenderungen.empty() && aenderungen.back().art == art)
        aenderungen.back().anzahl += anzahl;
    else
        aenderungen.push_back({art, anzahl});
}

void Fuege(THerkunft &herkunft, int von, int anzahl)
{
    if (anzahl <= 0)
        return;
    if (!herkunft.empty()) {
        TZeilenHerkunft &letzte = herkunft.back();
        if ((von < 0 && letzte.herkunft < 0)
            || (von >= 0 && letzte.herkunft >= 0 && letzte.herkunft + letzte.anzahl == von)) {
            letzte.anzahl += anzahl;
            return;
        }
    }
    herkunft.push_back({von, anzahl});
}

// The rows of one side between two positions, found by their bytes: where a row comes next from a
// position on.
class TZeilenIndex
{
public:
    TZeilenIndex(const std::vector<QByteArrayView> &zeilen, int von, int bis)
        : zeilen_(zeilen)
    {
        eintraege_.reserve(std::size_t(bis - von));
        for (int i = von; i < bis; ++i)
            eintraege_.push_back({qHash(zeilen[std::size_t(i)]), i});
        std::sort(eintraege_.begin(), eintraege_.end());
    }

    std::optional<int> Naechste(QByteArrayView zeile, int ab) const
    {
        const std::size_t hash = qHash(zeile);
        for (auto e = std::lower_bound(eintraege_.begin(), eintraege_.end(), std::pair{hash, ab});
             e != eintraege_.end() && e->first == hash; ++e)
            if (zeilen_[std::size_t(e->second)] == zeile)
                return e->second;
        return std::nullopt;
    }

private:
    const std::vector<QByteArrayView> &zeilen_;
    std::vector<std::pair<std::size_t, int>> eintraege_;
};

} // namespace

TZeilenAenderungen VergleicheZeilen(const std::vector<QByteArrayView> &alt, const std::vector<QByteArrayView> &neu)
{
    const int altAnzahl = int(alt.size());
    const int neuAnzahl = int(neu.size());
    int anfang = 0;
    while (anfang < altAnzahl && anfang < neuAnzahl && alt[anfang] == neu[anfang])
        ++anfang;
    int altEnde = altAnzahl;
    int neuEnde = neuAnzahl;
    while (altEnde > anfang && neuEnde > anfang && alt[altEnde - 1] == neu[neuEnde - 1]) {
        --altEnde;
        --neuEnde;
    }

    TZeilenAenderungen aenderungen;
    Fuege(aenderungen, TZeilenSchritt::behalte, anfang);
    // Between the equal beginning and end: a row of the new ranking that is not the next old one is
    // either new (the old one comes again further on) or the old rows before it have gone; of the
    // two, the one that takes fewer rows.
    const TZeilenIndex altIndex(alt, anfang, altEnde);
    const TZeilenIndex neuIndex(neu, anfang, neuEnde);
    int i = anfang;
    int j = anfang;
    while (j < neuEnde) {
        if (i < altEnde && alt[i] == neu[j]) {
            Fuege(aenderungen, TZeilenSchritt::behalte, 1);
            ++i;
            ++j;
            continue;
        }
        const std::optional<int> imAlten = altIndex.Naechste(neu[j], i);
        const std::optional<int> imNeuen = i < altEnde ? neuIndex.Naechste(alt[i], j) : std::nullopt;
        if (i < altEnde && !imNeuen) {
            Fuege(aenderungen, TZeilenSchritt::entferne, 1);
            ++i;
        } else if (!imAlten || (imNeuen && *imNeuen - j < *imAlten - i)) {
            Fuege(aenderungen, TZeilenSchritt::neu, 1);
            ++j;
        } else {
            Fuege(aenderungen, TZeilenSchritt::entferne, *imAlten - i);
            i = *imAlten;
        }
    }
    Fuege(aenderungen, TZeilenSchritt::entferne, altEnde - i);
    Fuege(aenderungen, TZeilenSchritt::behalte, altAnzahl - altEnde);
    return aenderungen;
}

THerkunft Unveraendert(int zeilen)
{
    THerkunft herkunft;
    Fuege(herkunft, 0, zeilen);
    return herkunft;
}

THerkunft WendeAn(const THerkunft &herkunft, const TZeilenAenderungen &aenderungen)
{
    THerkunft ergebnis;
    std::size_t lauf = 0; // the run of herkunft being read, and how far
    int gelesen = 0;
    // Takes the next anzahl rows of herkunft, into the result or nowhere.
    const auto nimm = [&](int anzahl, bool behalten) {
        while (anzahl > 0 && lauf < herkunft.size()) {
            const TZeilenHerkunft &h = herkunft[lauf];
            const int teil = std::min(anzahl, h.anzahl - gelesen);
            if (behalten)
                Fuege(ergebnis, h.herkunft < 0 ? -1 : h.herkunft + gelesen, teil);
            anzahl -= teil;
            gelesen += teil;
            if (gelesen == h.anzahl) {
                ++lauf;
                gelesen = 0;
            }
        }
    };
    for (const TZeilenSchritt &schritt : aenderungen) {
        switch (schritt.art) {
        case TZeilenSchritt::behalte:
            nimm(schritt.anzahl, true);
            break;
        case TZeilenSchritt::entferne:
            nimm(schritt.anzahl, false);
            break;
        case TZeilenSchritt::neu:
            Fuege(ergebnis, -1, schritt.anzahl);
            break;
        }
    }
    return ergebnis;
}

TZeilenAenderungen AenderungenAus(const THerkunft &herkunft)
{
    TZeilenAenderungen aenderungen;
    int naechste = 0; // the earlier version's next row not yet kept or skipped
    for (const TZeilenHerkunft &h : herkunft) {
        // Rows that come from before the rows already passed are sent again.
        if (h.herkunft < naechste) {
            Fuege(aenderungen, TZeilenSchritt::neu, h.anzahl);
            continue;
        }
        Fuege(aenderungen, TZeilenSchritt::entferne, h.herkunft - naechste);
        Fuege(aenderungen, TZeilenSchritt::behalte, h.anzahl);
        naechste = h.herkunft + h.anzahl;
    }
    return aenderungen;
}
