#include <QApplication>

#include "display/ResultatEingabe.h"

int main(int argc, char **argv)
{
    QApplication anwendung(argc, argv);
    TSFSchuetzen SFSchuetzen;
    SFSchuetzen.show();
    return anwendung.exec();
}
