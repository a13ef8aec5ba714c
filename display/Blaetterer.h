#pragma once

#include <optional>
#include <vector>

#include <QStringView>

class TRangliste;

// What one step of the pager leaves on screen: the ranks for the rank column's rows 1, 2, ...
// (rows after them stay empty), and the first result row the grid shows (1-based, 0 for none).
struct TRangSeite
{
    std::vector<int> raenge;
    int ersteZeile = 0;
};

// The first page of a freshly run ranking query. Walks to the last row and back first, so that the
// whole result is known before its size is shown. act_pos becomes the rank of the page's last row.
TRangSeite ErsteSeite(TRangliste &ergebnis, int tabellen_laenge, int &act_pos);

// The next page, or nothing when the page shown last ended the ranking or reached max_rang: then the
// query runs again. The last page is a full one that ends at the last rank, as the grid scrolls.
std::optional<TRangSeite> NaechsteSeite(TRangliste &ergebnis, int tabellen_laenge, int max_rang, int &act_pos);

// The paging interval in seconds typed into the window: 5 to 600, anything else gives 30.
int ScrollIntervall(QStringView text);
