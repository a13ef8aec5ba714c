#include <cstdio>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include "bilder/IcoDatei.h"
#include "bilder/Zielscheibe.h"

namespace {

bool SchreibeIco(const QString &pfad, const QList<QImage> &bilder)
{
    const QByteArray inhalt = IcoDatei(bilder);
    QFile datei(pfad);
    return !inhalt.isEmpty() && datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size()
        && datei.flush();
}

} // namespace

// rangliste-symbolbilder DIR SIZE...: the window's target icon as DIR/rangliste-SIZE.png, for the
// desktop's icon theme; rangliste-symbolbilder FILE.ico SIZE...: all sizes in one icon file, for the
// Windows programs. Drawn by the same code as the window's.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() < 3) {
        std::fprintf(stderr, "Aufruf: rangliste-symbolbilder ORDNER|DATEI.ico GROESSE...\n");
        return 2;
    }
    const QString ziel = argumente[1];
    const bool ico = ziel.endsWith(QStringLiteral(".ico"));
    const QIcon symbol = ZielscheibenSymbol();
    QList<QImage> bilder;
    for (const QString &text : argumente.mid(2)) {
        const int groesse = text.toInt();
        const QString datei = ico ? ziel : QDir(ziel).filePath(QStringLiteral("rangliste-%1.png").arg(text));
        const QImage bild = symbol.pixmap(groesse, groesse).toImage();
        if (groesse < 1 || bild.size() != QSize(groesse, groesse) || (!ico && !bild.save(datei))) {
            std::fprintf(stderr, "rangliste-symbolbilder: %s nicht geschrieben\n", qPrintable(datei));
            return 1;
        }
        bilder.append(bild);
    }
    if (ico && !SchreibeIco(ziel, bilder)) {
        std::fprintf(stderr, "rangliste-symbolbilder: %s nicht geschrieben\n", qPrintable(ziel));
        return 1;
    }
    return 0;
}
