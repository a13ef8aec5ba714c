#include <cstdio>

#include <QApplication>

#include "app/BeendenSignale.h"
#include "app/Befehlszeile.h"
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
    TSFSchuetzen SFSchuetzen;
    SFSchuetzen.show();
    return anwendung.exec();
}
