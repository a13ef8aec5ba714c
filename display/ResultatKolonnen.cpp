#include "display/ResultatKolonnen.h"

#include "settings/SprachTabelle.h"

QString KolonnenTitel(int spalte, const TSprachTabelle &sprachTabelle)
{
    switch (spalte) {
    case 0:
        return QStringLiteral("Res.");
    case 1:
        return sprachTabelle.FeldText[354];
    case 2:
        return sprachTabelle.FeldText[355];
    case 3:
        return QStringLiteral("Jg.");
    case 4:
        return QStringLiteral("AK.");
    case 5:
        return sprachTabelle.FeldText[370];
    case 6:
        return sprachTabelle.FeldText[371];
    default:
        return {};
    }
}

void TKolonnenDelegat::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    Q_EMIT zelleGezeichnet(index.column());
}
