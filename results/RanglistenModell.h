#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QStringList>

#include "results/Rangliste.h"

// Binds the fetched ranking to the result grid: the grid asks only for the rows it shows, and gets
// them from memory. The vertical header is the grid's record indicator, marking the cursor row.
// Cells and titles are given to the grid as it shows them (GezeigterWert, GezeigterTitel).
class TRanglistenModell final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRanglistenModell)

public:
    explicit TRanglistenModell(QObject *parent = nullptr);

    const TRangliste &Rangliste() const { return rangliste_; }
    // Lets schritt, the pager, move the cursor; then the record indicator marks the row it ends on.
    void BewegeCursor(const std::function<void(TRangliste &)> &schritt);

    // A new result brings new columns, titled with the database's column names until titled otherwise.
    void SetzeRangliste(TRangliste rangliste);
    // An empty title shows the column's database name.
    void SetzeTitel(int spalte, const QString &titel);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // A column's title has changed, or the marker has come to or left a row (0-based): the section
    // shows other text, of the same size. It is no header data change, which would make every view
    // of the model lay out all its rows again, at every page turn and after every reload.
    void KopfGewechselt(Qt::Orientation richtung, int abschnitt);

private:
    TRangliste rangliste_;
    QStringList titel_;
    int markierteZeile_ = 0;
};
