#include "display/BildschirmFolger.h"

#include <QGuiApplication>

TBildschirmFolger::TBildschirmFolger(QObject *eltern)
    : QObject(eltern)
{
    // A screen that goes is still listed while the signal runs, and the windows on it move away only
    // after it: the window looks for its screen once that is done.
    connect(qApp, &QGuiApplication::screenAdded, this, &TBildschirmFolger::Geaendert);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TBildschirmFolger::Geaendert, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TBildschirmFolger::Geaendert);
}

void TBildschirmFolger::Beobachte(QScreen *bildschirm)
{
    if (bildschirm == bildschirm_)
        return;
    if (bildschirm_)
        disconnect(bildschirm_, nullptr, this, nullptr);
    bildschirm_ = bildschirm;
    connect(bildschirm, &QScreen::geometryChanged, this, &TBildschirmFolger::Geaendert);
    connect(bildschirm, &QScreen::availableGeometryChanged, this, &TBildschirmFolger::Geaendert);
}
