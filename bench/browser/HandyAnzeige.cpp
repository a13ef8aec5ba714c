// The real display window with its web view, for the phone page's benchmark (handy.mjs): an event of
// N ranked shooters generated in a temporary folder, the window opened there with [Web] on
// 127.0.0.1. Prints "BEREIT <url>" when the web view serves the ranking. Each line "NEU" on standard
// input adds one shooter with a result and reads the ranking again, as the screen's reload does,
// then prints "GELADEN <n>" (the n-th ranking served); the end of standard input ends it.
//
//   rangliste_handy_anzeige ROWS
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTemporaryDir>

#include "bench/BenchFenster.h"
#include "bench/Veranstaltung.h"
#include "display/ResultatEingabe.h"
#include "tests/web/WebFenster.h"
#include "tools/DemoSchuetzen.h"
#include "tools/EventDatenbank.h"
#include "tools/Schuetzentabelle.h"
#include "web/WebAnsicht.h"

namespace {

int FreierPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("kein freier Port auf 127.0.0.1");
    return probe.serverPort();
}

void Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        throw std::runtime_error("kann " + pfad.toStdString() + " nicht schreiben");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    const int zeilen = argumente.size() > 1 ? argumente[1].toInt() : 0;
    if (zeilen < 1) {
        std::fprintf(stderr, "usage: rangliste_handy_anzeige ROWS\n");
        return 2;
    }
    try {
        QTemporaryDir daten;
        const QString ordner = daten.path();
        LegeVeranstaltungAn(ordner, zeilen);
        const int port = FreierPort();
        Schreibe(QDir(ordner).filePath(QStringLiteral("Rangliste.ini")),
                 "[Web]\nAdresse = 127.0.0.1\nPort = " + QByteArray::number(port) + "\n");
        auto fenster = OeffneFenster(ordner);
        qint64 gelesen = 1; // the rankings handed to the web view
        if (!WarteAufRangliste(*fenster, gelesen))
            throw std::runtime_error("die Webansicht zeigt die Rangliste nicht");
        std::cout << "BEREIT http://127.0.0.1:" << port << "/" << std::endl;

        int nummer = zeilen * 2;
        std::string zeile;
        QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&eingabe, &QSocketNotifier::activated, [&] {
            if (!std::getline(std::cin, zeile)) {
                app.quit();
                return;
            }
            if (zeile != "NEU")
                return;
            {
                TEventDatenbank datenbank(QDir(ordner).filePath(QStringLiteral("fs.fdb")));
                std::vector<TSchuetze> neu = ErfindeSchuetzen(1, quint32(nummer), true);
                FuegeSchuetzenEin(datenbank, neu, ++nummer);
            }
            LadeNeu(*fenster);
            if (!WarteAufRangliste(*fenster, gelesen + 1)) {
                std::cerr << "die Webansicht zeigt die neue Rangliste nicht" << std::endl;
                app.exit(1);
                return;
            }
            gelesen = fenster->WebAnsicht()->VeroeffentlichteRangliste();
            std::cout << "GELADEN " << gelesen << std::endl;
        });
        return app.exec();
    } catch (const std::exception &fehler) {
        std::fprintf(stderr, "rangliste_handy_anzeige: %s\n", fehler.what());
        return 1;
    }
}
