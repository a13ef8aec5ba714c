#include "results/RanglistenModell.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QSize>

TRanglistenModell::TRanglistenModell(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TRanglistenModell::SetzeRangliste(TRangliste rangliste)
{
    beginResetModel();
    rangliste_ = std::move(rangliste);
    titel_ = QStringList(rangliste_.SpaltenAnzahl(), QString());
    markierteZeile_ = rangliste_.ZeilenNr();
    endResetModel();
#ifdef __GLIBC__
    // The new ranking was read while the old one was shown, so both were held for a moment. glibc
    // keeps what the old one leaves for its next allocations, and the next reload would again need
    // room beside the ranking shown: without this, the display would hold two rankings for good.
    malloc_trim(0);
#endif
}

void TRanglistenModell::SetzeTitel(int spalte, const QString &titel)
{
    if (spalte < 0 || spalte >= titel_.size())
        return;
    const QString gezeigt = titel.left(gezeigteZeichen);
    if (titel_[spalte] == gezeigt)
        return;
    titel_[spalte] = gezeigt;
    Q_EMIT KopfGewechselt(Qt::Horizontal, spalte);
}

void TRanglistenModell::BewegeCursor(const std::function<void(TRangliste &)> &schritt)
{
    schritt(rangliste_);
    const int vorher = markierteZeile_;
    markierteZeile_ = rangliste_.ZeilenNr();
    if (vorher == markierteZeile_)
        return;
    if (vorher > 0)
        Q_EMIT KopfGewechselt(Qt::Vertical, vorher - 1);
    if (markierteZeile_ > 0)
        Q_EMIT KopfGewechselt(Qt::Vertical, markierteZeile_ - 1);
}

int TRanglistenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rangliste_.ZeilenAnzahl();
}

int TRanglistenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rangliste_.SpaltenAnzahl();
}

QVariant TRanglistenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return GezeigterWert(rangliste_, index.row(), index.column()).toString();
    case Qt::TextAlignmentRole:
        return int(rangliste_.Rechtsbuendig(index.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TRanglistenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The record indicator's sections are as large as the grid makes them. Without a size hint of its
    // own, the header would measure the text of up to 200 sections whenever the marker moves.
    if (orientation == Qt::Vertical && role == Qt::SizeHintRole)
        return QSize(0, 0);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1 == markierteZeile_ ? QStringLiteral("\u25B8") : QString();
    if (section < 0 || section >= rangliste_.SpaltenAnzahl())
        return {};
    return GezeigterTitel(rangliste_, section, titel_[section]);
}
