#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QDir>

#include "app/AnlassSperre.h"
#include "app/BeendenSignale.h"
#include "app/Befehlszeile.h"
#include "display/FehlerMelder.h"
#include "display/MeldungsProtokoll.h"
#include "display/ResultatEingabe.h"

int main(int argc, char **argv)
{
    // Answered before QApplication, which would connect to a screen or end for want of one.
    if (const std::optional<QString> antwort = BefehlszeilenAntwort(argc, argv)) {
        std::fputs(antwort->toLocal8Bit().constData(), stdout);
        return 0;
    }
    SperreBeendenSignale();
    QApplication anwendung(argc, argv);
    BeendeBeiSignal(anwendung);
    // A display already runs in this event folder: the second says so in a box and ends once it is
    // closed, before it opens a window or a database.
    const TAnlassSperre sperre(QDir::currentPath());
    if (sperre.Ergebnis() == TAnlassSperre::TErgebnis::besetzt) {
        TFehlerMelder melder(nullptr);
        melder.Melde(sperre.Meldung());
        QObject::connect(melder.OffeneMeldung(), &QDialog::finished, &anwendung, &QCoreApplication::quit);
        anwendung.exec();
        return 1;
    }
    if (sperre.Ergebnis() == TAnlassSperre::TErgebnis::ungeprueft)
        Protokolliere(sperre.Meldung()); // the display runs, as it did before there was a lock
    TSFSchuetzen SFSchuetzen;
    SFSchuetzen.show();
    return anwendung.exec();
}
