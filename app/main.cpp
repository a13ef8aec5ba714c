#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QDir>

#include "app/AnlassSperre.h"
#include "app/BeendenSignale.h"
#include "app/Befehlszeile.h"
#include "app/KonsolenAusgabe.h"
#include "display/FehlerMelder.h"
#include "display/MeldungsProtokoll.h"
#include "display/ResultatEingabe.h"
#include "results/DatenbankThread.h"

int main(int argc, char **argv)
{
    // Answered before QApplication, which would connect to a screen or end for want of one.
    if (const std::optional<QString> antwort = BefehlszeilenAntwort(argc, argv)) {
        GibAus(*antwort);
        return 0;
    }
    SperreBeendenSignale();
    LeiteQtMeldungenUm();
    QApplication anwendung(argc, argv);
    BeendeBeiSignal(anwendung);
    // A display already runs in this event folder: the second says so in a box and ends once it is
    // closed, before it opens a window or a database.
    const TAnlassSperre sperre(QDir::currentPath());
    int ergebnis = 0;
    if (sperre.Ergebnis() == TAnlassSperre::TErgebnis::besetzt) {
        TFehlerMelder melder(nullptr);
        melder.Melde(sperre.Meldung());
        QObject::connect(melder.OffeneMeldung(), &QDialog::finished, &anwendung, &QCoreApplication::quit);
        anwendung.exec();
        ergebnis = 1;
    } else {
        if (sperre.Ergebnis() == TAnlassSperre::TErgebnis::ungeprueft)
            Protokolliere(sperre.Meldung()); // the display runs, as it did before there was a lock
        TSFSchuetzen SFSchuetzen;
        SFSchuetzen.show();
        ergebnis = anwendung.exec();
    }
    // What the log still holds gets a moment, not more: nobody may be reading it.
    LeereProtokoll(std::chrono::milliseconds(200));
    // A database thread that the client holds, in the kernel's retries of a connection that is never
    // answered, would hold the client library's exit handlers for minutes: the program ends without them.
    if (DatenbankThreadVerlassen()) {
        std::fflush(nullptr);
        std::_Exit(ergebnis);
    }
    return ergebnis;
}
