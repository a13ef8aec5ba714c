#include <cstdio>
#include <exception>

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include "results/DatenbankFehler.h"
#include "tools/DemoEvent.h"

// rangliste-demo DIR: writes a demo event's working directory; --add N: N more shooters with a result.
int main(int argc, char **argv)
{
    // The pictures are drawn off screen; the generator never needs a display, whatever the session has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef RANGLISTE_FIREBIRD_GETEILT
    // The demo's database is shared with a display that scripts/demo starts in the same Firebird root.
    // That root is part of the build tree; an installed demo, without it, uses the system's.
    const bool geteilt = QFileInfo::exists(QStringLiteral(RANGLISTE_FIREBIRD_GETEILT "/firebird.conf"));
    if (geteilt && qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", RANGLISTE_FIREBIRD_GETEILT);
#endif
    QGuiApplication anwendung(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Schreibt den Arbeitsordner eines Demo-Anlasses für die Rangliste."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("Arbeitsordner des Anlasses"));
    const QCommandLineOption hinzu(QStringLiteral("add"),
                                   QStringLiteral("Fügt einem bestehenden Anlass N Schützen mit Resultat hinzu."),
                                   QStringLiteral("N"));
    parser.addOption(hinzu);
    parser.process(anwendung);

    const QStringList argumente = parser.positionalArguments();
    if (argumente.size() != 1) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }
    const QString verzeichnis = argumente.front();

    try {
        if (parser.isSet(hinzu)) {
            bool zahl = false;
            const int anzahl = parser.value(hinzu).toInt(&zahl);
            if (!zahl || anzahl < 1) {
                std::fprintf(stderr, "--add erwartet eine Anzahl ab 1, nicht \"%s\"\n",
                             qPrintable(parser.value(hinzu)));
                return 2;
            }
            FuegeDemoSchuetzenHinzu(verzeichnis, anzahl);
            std::printf("%d Schützen in %s hinzugefügt\n", anzahl, qPrintable(verzeichnis));
        } else {
            LegeDemoEventAn(verzeichnis);
            std::printf("Demo-Anlass mit %d Schützen in %s angelegt\n", demoSchuetzenAnzahl, qPrintable(verzeichnis));
        }
    } catch (const TDatenbankFehler &fehler) {
        std::fprintf(stderr, "rangliste-demo: %s\n", fehler.what());
#ifdef RANGLISTE_FIREBIRD_GETEILT
        if (parser.isSet(hinzu) && geteilt)
            std::fprintf(stderr,
                         "Eine Anzeige, die nicht mit FIREBIRD=%s läuft (wie scripts/demo sie startet), hält "
                         "fs.fdb für sich allein.\n",
                         RANGLISTE_FIREBIRD_GETEILT);
#endif
        return 1;
    } catch (const std::exception &fehler) {
        std::fprintf(stderr, "rangliste-demo: %s\n", fehler.what());
        return 1;
    }
    return 0;
}
