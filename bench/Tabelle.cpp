/*
 * Collects rows of text and prints them in two passes: the first finds each column's width over
 * all rows, the second pads every cell to it. Nothing is written until the widths are known, so
 * rows may be added in any order of length.
 */
#include "bench/Tabelle.h"

#include <algorithm>

namespace {

// Columns are as wide as their widest cell in characters, not in bytes ("µ", "×" and "≤" are two or three).
std::size_t Zeichen(const std::string &text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx): "µ" is C2 B5 and
    // counts once.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

void TTabelle::FuegeZeileAn(std::vector<std::string> zellen)
{
    zeilen_.push_back(std::move(zellen));
}

void TTabelle::Drucke(std::ostream &aus) const
{
    std::vector<std::size_t> breiten;
    for (const auto &zeile : zeilen_) {
        // Never shrinks; a new column starts at 3, the least width for its rule below the heading.
        breiten.resize(std::max(breiten.size(), zeile.size()), 3);
        for (std::size_t i = 0; i < zeile.size(); ++i)
            breiten[i] = std::max(breiten[i], Zeichen(zeile[i]));
    }
    auto druckeZeile = [&](const std::vector<std::string> &zeile) {
        aus << '|';
        for (std::size_t i = 0; i < breiten.size(); ++i) {
            // A row shorter than the widest one is filled up with empty cells.
            const std::string zelle = i < zeile.size() ? zeile[i] : std::string();
            const std::string fuellung(breiten[i] - Zeichen(zelle), ' ');
            aus << ' ' << (IstRechts(i) ? fuellung + zelle : zelle + fuellung) << " |";
        }
        aus << '\n';
    };
    for (std::size_t z = 0; z < zeilen_.size(); ++z) {
        druckeZeile(zeilen_[z]);
        if (z == 0) {
            aus << '|';
            // The colon that marks right alignment takes the place of one dash: width 5 gives
            // "----:".
            for (std::size_t i = 0; i < breiten.size(); ++i)
                aus << ' ' << (IstRechts(i) ? std::string(breiten[i] - 1, '-') + ':' : std::string(breiten[i], '-'))
                    << " |";
            aus << '\n';
        }
    }
}
