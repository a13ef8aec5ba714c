/*
 * Polls by handling pending events in slices of up to 50 ms; a window whose view pointer is null
 * ends the wait at once with false.
 */
#include "tests/web/WebFenster.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "display/ResultatEingabe.h"
#include "web/WebAnsicht.h"

bool WarteAufRangliste(const TSFSchuetzen &fenster, qint64 nr)
{
    QElapsedTimer uhr;
    uhr.start();
    while (fenster.WebAnsicht() && fenster.WebAnsicht()->VeroeffentlichteRangliste() < nr && uhr.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return fenster.WebAnsicht() && fenster.WebAnsicht()->VeroeffentlichteRangliste() >= nr;
}
