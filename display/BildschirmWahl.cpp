/*
 * Puts the primary screen first in Qt's list and picks from that same order by 1-based number, so
 * both functions agree on what a number means.
 */
#include "display/BildschirmWahl.h"

#include <QGuiApplication>
#include <QScreen>

QList<QScreen *> NummerierteBildschirme()
{
    QList<QScreen *> bildschirme = QGuiApplication::screens();
    if (QScreen *haupt = QGuiApplication::primaryScreen()) {
        bildschirme.removeAll(haupt);
        bildschirme.prepend(haupt);
    }
    return bildschirme;
}

QScreen *WaehleBildschirm(std::optional<int> nummer, QScreen *sonst)
{
    const QList<QScreen *> bildschirme = NummerierteBildschirme();
    // With two screens, 0 or 3 falls through to sonst.
    if (nummer && *nummer >= 1 && *nummer <= bildschirme.size())
        return bildschirme[*nummer - 1];
    if (sonst && bildschirme.contains(sonst))
        return sonst;
    return QGuiApplication::primaryScreen();
}
