#pragma once

#include <ostream>
#include <string>
#include <vector>

// A table printed as Markdown with its columns padded, so that it reads the same in a terminal and
// in docs/leistung.md. The first row is the heading.
class TTabelle final
{
public:
    // One letter a column: 'r' for right-aligned (numbers), anything else for left-aligned.
    explicit TTabelle(std::string ausrichtung)
        : ausrichtung_(std::move(ausrichtung))
    {
    }

    void FuegeZeileAn(std::vector<std::string> zellen);
    void Drucke(std::ostream &aus) const;

private:
    bool IstRechts(std::size_t spalte) const { return spalte < ausrichtung_.size() && ausrichtung_[spalte] == 'r'; }

    std::string ausrichtung_;
    std::vector<std::vector<std::string>> zeilen_;
};
