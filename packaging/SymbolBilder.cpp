#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include "bilder/Zielscheibe.h"

// rangliste-symbolbilder DIR SIZE...: the window's target icon as DIR/rangliste-SIZE.png, for the
// desktop's icon theme, drawn by the same code as the window's.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() < 3) {
        std::fprintf(stderr, "Aufruf: rangliste-symbolbilder ORDNER GROESSE...\n");
        return 2;
    }
    const QIcon symbol = ZielscheibenSymbol();
    for (const QString &text : argumente.mid(2)) {
        const int groesse = text.toInt();
        const QString datei = QDir(argumente[1]).filePath(QStringLiteral("rangliste-%1.png").arg(text));
        const QImage bild = symbol.pixmap(groesse, groesse).toImage();
        if (groesse < 1 || bild.size() != QSize(groesse, groesse) || !bild.save(datei)) {
            std::fprintf(stderr, "rangliste-symbolbilder: %s nicht geschrieben\n", qPrintable(datei));
            return 1;
        }
    }
    return 0;
}
