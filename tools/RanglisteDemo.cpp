#include <cstdio>
#include <exception>
#include <optional>

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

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

    // The embedded engine keeps its locks in a folder of the system's, /tmp/firebird, which Debian's
    // Firebird server package makes writable for the group firebird only. A new event's database is no
    // other process's yet, so its engine may keep them in a folder of its own, and any user can make
    // one. --add may write beside a display that holds the database open, and must share that
    // display's lock folder: it keeps the system's. A lock folder set by the caller is always kept.
    std::optional<QTemporaryDir> sperrOrdner;
    if (!parser.isSet(hinzu) && qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        sperrOrdner.emplace(QDir::temp().filePath(QStringLiteral("rangliste-demo-XXXXXX")));
        if (!sperrOrdner->isValid()) {
            std::fprintf(stderr, "rangliste-demo: kein Ordner für die Sperren der Datenbank: %s\n",
                         qPrintable(sperrOrdner->errorString()));
            return 1;
        }
        qputenv("FIREBIRD_LOCK", QFile::encodeName(sperrOrdner->path()));
    }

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
