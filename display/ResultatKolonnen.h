#pragma once

#include <algorithm>
#include <array>

#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include "results/RanglistenAbfrage.h"

class TRangliste;
class TSprachTabelle;

// The result grid's columns' fixed widths, by e_kolonne; four of their titles follow the language.
inline constexpr std::array<int, kolonnen_anzahl> kolonnenBreiten{50, 155, 120, 60, 30, 175, 600};
static_assert(std::ranges::none_of(kolonnenBreiten, [](int breite) { return breite == 0; }),
              "a width for every column");

// The title of the column at that position; empty where the language file lacks the line, and then
// the grid shows the database's name of the column.
QString KolonnenTitel(int spalte, const TSprachTabelle &sprachTabelle);

// The titles the grid shows over the ranking's columns once it has painted it, column by column, as
// DBGridSFDrawColumnCell sets them: the database's names where no row is painted, or no language
// table is there.
QStringList GezeigteTitel(const TRangliste &rangliste, const TSprachTabelle *sprachTabelle);

// Paints a data cell's text a small margin inside the cell, cut at the cell's edge as the grid of the
// competition software cuts it (a 30-pixel column shows "SV" whole, never "…"), then says which column
// it painted: the columns' titles are set whenever their cells are drawn, so a fresh set of columns
// keeps the database's names until its first row appears.
class TKolonnenDelegat final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The margin left and right of the text, in pixels; it grows with the layout.
    void SetzeRand(int rand) { rand_ = rand; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

Q_SIGNALS:
    void ZelleGezeichnet(int spalte) const;

private:
    int rand_ = 2;
};
