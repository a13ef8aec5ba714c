#include <QApplication>

#include "app/BeendenSignale.h"
#include "display/ResultatEingabe.h"

int main(int argc, char **argv)
{
    SperreBeendenSignale();
    QApplication anwendung(argc, argv);
    BeendeBeiSignal(anwendung);
    TSFSchuetzen SFSchuetzen;
    SFSchuetzen.show();
    return anwendung.exec();
}
