#include "display/ResultatKolonnen.h"

#include <QApplication>
#include <QPainter>

#include "results/Rangliste.h"
#include "settings/SprachTabelle.h"

QString KolonnenTitel(int spalte, const TSprachTabelle &sprachTabelle)
{
    // No default: the compiler names a column added to e_kolonne that has no title here.
    switch (e_kolonne(spalte)) {
    case kolonne_resultat:
        return QStringLiteral("Res.");
    case kolonne_name:
        return sprachTabelle.FeldText[354];
    case kolonne_vorname:
        return sprachTabelle.FeldText[355];
    case kolonne_jahrgang:
        return QStringLiteral("Jg.");
    case kolonne_alterskat:
        return QStringLiteral("AK.");
    case kolonne_vereinort:
        return sprachTabelle.FeldText[370];
    case kolonne_vereinname:
        return sprachTabelle.FeldText[371];
    case kolonnen_anzahl:
        break;
    }
    return {};
}

QStringList GezeigteTitel(const TRangliste &rangliste, const TSprachTabelle *sprachTabelle)
{
    // A result without rows paints no data cell, so its columns keep the database's names.
    const bool gezeichnet = rangliste.ZeilenAnzahl() > 0 && sprachTabelle;
    QStringList titel;
    for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte)
        titel.append(
            GezeigterTitel(rangliste, spalte,
                           gezeichnet && spalte < kolonnen_anzahl ? KolonnenTitel(spalte, *sprachTabelle) : QString()));
    return titel;
}

void TKolonnenDelegat::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The current cell's focus frame is the style's; the grid selects nothing, and no cell has more
    // than its text.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionViewItem rahmen(option);
        initStyleOption(&rahmen, index);
        rahmen.text.clear();
        rahmen.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget *gitter = option.widget;
        (gitter ? gitter->style() : QApplication::style())
            ->drawControl(QStyle::CE_ItemViewItem, &rahmen, painter, gitter);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto ausrichtung = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(rand_, 0, -rand_, 0),
                      int(ausrichtung) | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter->restore();
    Q_EMIT ZelleGezeichnet(index.column());
}
