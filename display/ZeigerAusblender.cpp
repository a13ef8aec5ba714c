/*
 * An application-wide event filter restarts a single-shot timer at each mouse move, and the
 * timeout pushes a blank cursor onto the application's stack of override cursors. The flag
 * verborgen_ records that push, so that it is popped exactly once.
 */
#include "display/ZeigerAusblender.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

TZeigerAusblender::TZeigerAusblender(QObject *eltern)
    : QObject(eltern)
    , TimerZeiger(new QTimer(this))
{
    TimerZeiger->setObjectName(QStringLiteral("TimerZeiger"));
    TimerZeiger->setSingleShot(true);
    TimerZeiger->setInterval(wartezeitMs);
    connect(TimerZeiger, &QTimer::timeout, this, &TZeigerAusblender::TimerZeigerTimer);
}

TZeigerAusblender::~TZeigerAusblender()
{
    // The filter ends with this object, but an override cursor would outlive it and leave the
    // pointer blank.
    SetzeAktiv(false);
}

void TZeigerAusblender::SetzeAktiv(bool aktiv)
{
    if (aktiv == aktiv_)
        return;
    aktiv_ = aktiv;
    if (aktiv) {
        // The windows see every movement of the mouse, also where no control tracks it.
        qApp->installEventFilter(this);
        TimerZeiger->start();
    } else {
        qApp->removeEventFilter(this);
        TimerZeiger->stop();
        ZeigeZeiger();
    }
}

void TZeigerAusblender::TimerZeigerTimer()
{
    // A second push while hidden would need a second restore, and ZeigeZeiger makes only one.
    if (!aktiv_ || verborgen_)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    verborgen_ = true;
}

bool TZeigerAusblender::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseMove) {
        ZeigeZeiger();
        TimerZeiger->start();
    }
    return QObject::eventFilter(objekt, ereignis);
}

void TZeigerAusblender::ZeigeZeiger()
{
    if (!verborgen_)
        return;
    QGuiApplication::restoreOverrideCursor();
    verborgen_ = false;
}
