#pragma once

#include <array>

#include <QFont>
#include <QRect>

// Where one control of the window stands, in pixels at 96 dots per inch, and its font's character height.
struct TLage
{
    const char *name;
    int links;
    int oben;
    int breite;
    int hoehe;
    int schrift = 0; // 0: the window's font
    bool fett = false;
};

namespace Lage {
inline constexpr TLage SFSchuetzen{"SFSchuetzen", 0, 0, 1262, 757, 13};
inline constexpr TLage DBGridSF{"DBGridSF", 60, 1, 1199, 648, 19};
inline constexpr TLage RangNr{"RangNr", -2, 1, 61, 648, 19};
inline constexpr TLage Image1{"Image1", 2, 664, 205, 68};
inline constexpr TLage Image2{"Image2", 206, 652, 340, 79};
inline constexpr TLage Label2{"Label2", 584, 655, 56, 15, 12};
inline constexpr TLage MaxRang{"MaxRang", 584, 673, 42, 23, 12};
inline constexpr TLage Label1{"Label1", 630, 676, 36, 15, 12};
inline constexpr TLage LabelScrollZyklus{"LabelScrollZyklus", 684, 656, 66, 15, 12};
inline constexpr TLage ScrollZeit{"ScrollZeit", 684, 673, 42, 23, 12};
inline constexpr TLage LabelSec{"LabelSec", 732, 676, 24, 15, 12};
inline constexpr TLage AnzahlRecords{"AnzahlRecords", 556, 708, 53, 24, 13};
inline constexpr TLage LabelTeilnehmer{"LabelTeilnehmer", 615, 711, 73, 16, 13, true};

inline constexpr std::array steuerelemente{DBGridSF,   RangNr,   Image1,        Image2,
                                           Label2,     MaxRang,  Label1,        LabelScrollZyklus,
                                           ScrollZeit, LabelSec, AnzahlRecords, LabelTeilnehmer};

// Ranks a page: the rank column has a title row and this many rows.
inline constexpr int tabellenZeilen = 22;

// Both grids: rows of 26 pixels plus their 1-pixel line, so that the rank column lines up with the results.
inline constexpr int zeilenHoehe = 27;

// The result grid's record-indicator column.
inline constexpr int zeigerSpalte = 11;

// The result grid's cells: the space between a cell's edges and its text.
inline constexpr int zellenRand = 2;

// The logo banner as it is designed; the logo area shows its top-left corner.
inline constexpr int logoBreite = 620;
inline constexpr int logoHoehe = 136;
} // namespace Lage

// Turns the layout into device-independent pixels. Every position, size and font passes through one
// factor, so the whole window can be made larger for a big screen without touching each control.
class TFensterLayout final
{
public:
    explicit TFensterLayout(double faktor = 1.0)
        : faktor_(faktor)
    {
    }

    double Faktor() const { return faktor_; }
    int Pixel(int wert) const;
    QRect Rechteck(const TLage &lage) const;
    QSize Groesse(const TLage &lage) const;
    QFont Schrift(const TLage &lage) const;

private:
    double faktor_;
};

// The largest factor at which the whole window fits into a space of that size, its proportions kept;
// 1 where there is no space to measure.
double EinpassFaktor(QSize platz);
