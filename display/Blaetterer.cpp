/*
 * Pages through a ranking by moving the result's own cursor. ErsteSeite must run first: it leaves
 * the cursor on row act_pos, and NaechsteSeite steps on from there, so the two must stay in step
 * between calls. An empty optional ends the round.
 */
#include "display/Blaetterer.h"

#include <algorithm>

#include "results/Rangliste.h"
#include "settings/GanzzahlText.h"

namespace {

constexpr int standardIntervall = 30;
constexpr int kuerzestesIntervall = 5;
constexpr int laengstesIntervall = 600;

int ErsteGezeigteZeile(int letzteZeile, int tabellen_laenge)
{
    // With 22 rows a page, last row 30 gives 9 and last row 10 gives 1.
    return letzteZeile <= 0 ? 0 : std::max(1, letzteZeile - tabellen_laenge + 1);
}

} // namespace

TRangSeite ErsteSeite(TRangliste &ergebnis, int tabellen_laenge, int &act_pos)
{
    const int n = std::min(tabellen_laenge, ergebnis.ZeilenAnzahl());
    if (ergebnis.ZeilenAnzahl() > 0 && ergebnis.SpaltenAnzahl() > 0) {
        ergebnis.GeheZurErstenZeile();
        ergebnis.GeheZurLetztenZeile();
        ergebnis.GeheZurErstenZeile();
    }
    TRangSeite seite;
    for (int i = 1; i <= n; ++i) {
        seite.raenge.push_back(ergebnis.ZeilenNr());
        // No step after the last row, or NaechsteSeite would skip a rank.
        if (i < n)
            ergebnis.GeheZurNaechstenZeile();
    }
    act_pos = n;
    seite.ersteZeile = n > 0 ? 1 : 0;
    return seite;
}

std::optional<TRangSeite> NaechsteSeite(TRangliste &ergebnis, int tabellen_laenge, int max_rang, int &act_pos)
{
    const int anzahl = ergebnis.ZeilenAnzahl();
    // max_rang is tested only between pages: at 30, with 22 rows a page, ranks 23 to 44 still
    // appear in full.
    if (anzahl <= 0 || act_pos >= std::min(anzahl, max_rang))
        return std::nullopt;

    const int schritt = std::min(tabellen_laenge, anzahl - act_pos);
    TRangSeite seite;
    for (int i = 1; i <= schritt; ++i) {
        ergebnis.GeheZurNaechstenZeile();
        seite.raenge.push_back(ergebnis.ZeilenNr());
    }
    act_pos += schritt;

    // A short last page: the grid cannot scroll past the end, so it shows the last full page.
    if (schritt < tabellen_laenge && anzahl >= tabellen_laenge) {
        // Of 50 rows, the last 6 read become ranks 29 to 50.
        seite.raenge.clear();
        for (int i = 1; i <= tabellen_laenge; ++i)
            seite.raenge.push_back(anzahl - tabellen_laenge + i);
    }
    seite.ersteZeile = ErsteGezeigteZeile(act_pos, tabellen_laenge);
    return seite;
}

int ScrollIntervall(QStringView text)
{
    const int sekunden = GanzzahlWertOder(text, standardIntervall);
    return sekunden < kuerzestesIntervall || sekunden > laengstesIntervall ? standardIntervall : sekunden;
}
