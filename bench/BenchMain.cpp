// The benchmarks of the display: generates the events once, measures in child processes what needs a
// process of its own (memory, start-up, isql-fb, sponsor pictures), then the timings in this one, and
// prints the summary.
//
//   rangliste_bench [--daten ORDNER] [--nur-zeiten] [Google Benchmark options]
//
// --daten keeps the generated events in ORDNER and uses them again on the next run; without it they go
// to a temporary folder that is removed at the end. --nur-zeiten leaves out the measurements in child
// processes, so that a profiler sees only the timed runs.
#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/Bericht.h"
#include "bench/Datei.h"
#include "bench/Messprozess.h"
#include "bench/Prozesszeiten.h"
#include "bench/Sponsorbilder.h"
#include "bench/Veranstaltung.h"
#include "bench/Zeitmessungen.h"
#include "display/FensterLayout.h"
#include "tools/DemoEvent.h"

namespace {

const std::vector<int> groessen{1000, 10000, 100000};
constexpr int zyklenZeilen = 2000;
constexpr int zyklen = 1000;
constexpr int bildAnzahl = 98;
const QSize bildGroesse(4000, 3000); // 12 megapixels
constexpr int malSeiten = 40;        // page turns measured in each size
constexpr int serverReloads = 100;
constexpr int haltSeiten = 100;
constexpr int ruheSekunden = 5;
constexpr int laeufe = 3; // runs of a whole program, the median is taken
constexpr int startLaeufe = 5;

void Meldung(const std::string &text)
{
    std::cerr << "== " << text << std::endl;
}

// The event with that many ranked shooters, generated when the folder does not hold it yet.
QString Veranstaltung(const QString &daten, const QString &name, int rangiert)
{
    const QString ordner = QDir(daten).filePath(name);
    if (!QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("fs.fdb")))) {
        Meldung("generating " + name.toStdString() + " (" + std::to_string(rangiert) + " ranked rows)");
        QDir().mkpath(ordner);
        LegeVeranstaltungAn(ordner, rangiert);
    }
    return ordner;
}

template <class Messung>
void Miss(const std::string &was, Messung messung)
{
    Meldung(was);
    try {
        messung();
    } catch (const std::exception &fehler) {
        std::cerr << "   failed: " << fehler.what() << std::endl;
    }
}

// A folder with a copy of the event in quelle, and anzahl sponsor pictures when it is not 0.
QString BilderOrdner(const QString &daten, const QString &name, const QString &quelle, int anzahl)
{
    const QDir ordner(QDir(daten).filePath(name));
    QDir().mkpath(ordner.path());
    const QString datenbank = ordner.filePath(QStringLiteral("fs.fdb"));
    if (!QFileInfo::exists(datenbank) && !QFile::copy(QDir(quelle).filePath(QStringLiteral("fs.fdb")), datenbank))
        throw std::runtime_error("Die Datenbank kann nicht nach " + datenbank.toStdString() + " kopiert werden");
    if (anzahl > 0 && !QFileInfo::exists(ordner.filePath(QStringLiteral("Sponsoring%1.jpg").arg(anzahl)))) {
        Meldung("generating " + std::to_string(anzahl) + " sponsor pictures");
        LegeSponsorbilderAn(ordner.path(), anzahl, bildGroesse);
    }
    return ordner.path();
}

// The demo event, made by the demo generator's own code; returns how many of its shooters are ranked.
int DemoEvent(const QString &ordner)
{
    if (!QFileInfo::exists(QDir(ordner).filePath(QStringLiteral("fs.fdb")))) {
        Meldung("generating the demo event");
        LegeDemoEventAn(ordner);
    }
    const std::vector<TSchuetze> schuetzen = DemoSchuetzen();
    return int(std::count_if(schuetzen.begin(), schuetzen.end(), [](const TSchuetze &s) { return s.resultat > 0; }));
}

// isql-fb, start-up, memory and pictures: each in processes of their own, so that nothing else is counted. This
// process must hold no attachment meanwhile, or the embedded engine of another could not open the events.
void MissInEigenenProzessen(TErgebnisse &e, const QString &daten, const std::vector<TVeranstaltung> &veranstaltungen)
{
    for (const TVeranstaltung &v : veranstaltungen)
        Miss("isql-fb on " + std::to_string(v.rangiert) + " rows",
             [&] { e.isql[v.rangiert] = IsqlSekunden(v.ordner, daten, laeufe); });
    const QString programm = QCoreApplication::applicationFilePath();
    const QString anzeige =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rangliste_erste_seite"));
    Miss("start-up to the first page", [&] {
        const QString ordner = QDir(daten).filePath(QStringLiteral("demo"));
        e.startZeilen = DemoEvent(ordner);
        e.start = StartSekunden(anzeige, ordner, e.startZeilen, startLaeufe);
    });
    Miss("memory after a reload", [&] {
        e.speicher = StarteMessprozess(programm,
                                       {QStringLiteral("--messung"), QStringLiteral("speicher"),
                                        Veranstaltung(daten, QStringLiteral("leer"), 0),
                                        veranstaltungen.back().ordner});
    });
    if (!qEnvironmentVariableIsEmpty("RANGLISTE_FB_SERVER"))
        Miss("memory over " + std::to_string(serverReloads) + " reloads through a server", [&] {
            e.serverSpeicher = StarteMessprozess(programm,
                                                 {QStringLiteral("--messung"), QStringLiteral("serverspeicher"),
                                                  Veranstaltung(daten, QStringLiteral("leer"), 0),
                                                  veranstaltungen.back().ordner, QString::number(serverReloads)});
        });
    if (!qEnvironmentVariableIsEmpty("RANGLISTE_FB_VORLAGE"))
        Miss("the window's thread over " + std::to_string(haltSeiten)
                 + " page turns, server answering, frozen, dropping",
             [&] {
                 const TVeranstaltung &v = veranstaltungen.front();
                 e.halt = StarteMessprozess(
                     programm,
                     {QStringLiteral("--messung"), QStringLiteral("halt"), v.ordner, QString::number(haltSeiten)});
                 e.haltZeilen = v.rangiert;
             });
    Miss("wake-ups between page turns", [&] {
        e.ruhe = StarteMessprozess(programm,
                                   {QStringLiteral("--messung"), QStringLiteral("ruhe"), veranstaltungen.front().ordner,
                                    QString::number(ruheSekunden)});
    });
    Miss("memory over reload-and-page cycles", [&] {
        e.zyklen = StarteMessprozess(programm,
                                     {QStringLiteral("--messung"), QStringLiteral("zyklen"),
                                      Veranstaltung(daten, QStringLiteral("zyklen"), zyklenZeilen),
                                      QString::number(zyklen)});
    });
    Miss("sponsor pictures", [&] {
        // The event of 10,000 rows has 455 pages: no tick measured reloads.
        const TVeranstaltung &quelle = veranstaltungen.at(1);
        const QString mit = BilderOrdner(daten, QStringLiteral("bilder"), quelle.ordner, bildAnzahl);
        e.bilder = StarteMessprozess(
            programm, {QStringLiteral("--messung"), QStringLiteral("bilder"), mit, QString::number(bildAnzahl)});
        e.ohneBilder = StarteMessprozess(programm,
                                         {QStringLiteral("--messung"), QStringLiteral("bilder"),
                                          BilderOrdner(daten, QStringLiteral("ohne-bilder"), quelle.ordner, 0),
                                          QString::number(bildAnzahl)});
        e.startBilder = StartSekunden(anzeige, mit, quelle.rangiert, laeufe);
        e.startBilderZeilen = quelle.rangiert;
        e.bildAnzahl = bildAnzahl;
    });
}

// The page turns' paint, in a process of its own for each screen: the window as designed on the
// platform's own screen, and filling a full screen of the others.
void MissSeitenmalen(TErgebnisse &e, const QString &daten, const TVeranstaltung &quelle)
{
    const QString programm = QCoreApplication::applicationFilePath();
    for (const QSize groesse : e.malGroessen) {
        const std::string name = std::to_string(groesse.width()) + "x" + std::to_string(groesse.height());
        Miss("page turns painted at " + name, [&] {
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            QString ordner = quelle.ordner;
            if (groesse != QSize(Lage::SFSchuetzen.breite, Lage::SFSchuetzen.hoehe)) {
                ordner = BilderOrdner(daten, QStringLiteral("vollbild-") + QString::fromStdString(name), quelle.ordner,
                                      0);
                SchreibeDatei(QDir(ordner).filePath(QStringLiteral("Rangliste.ini")),
                              "[Anzeige]\nSkalierung = Bildschirm\nVollbild = ja\n");
                const QString bildschirm = QDir(ordner).filePath(QStringLiteral("bildschirm.json"));
                SchreibeDatei(bildschirm,
                              QStringLiteral(
                                  R"({"screens": [{"name": "Bildschirm", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                                  .arg(groesse.width())
                                  .arg(groesse.height())
                                  .toUtf8());
                umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"),
                                QStringLiteral("offscreen:configfile=") + bildschirm);
            }
            e.malen[name] = StarteMessprozess(
                programm, {QStringLiteral("--messung"), QStringLiteral("malen"), ordner, QString::number(malSeiten)},
                umgebung);
        });
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() > 1 && argumente[1] == QLatin1String("--messung"))
        return FuehreMessprozessAus(argumente.mid(2));

    QString daten;
    bool nurZeiten = false;
    // Repetitions of different runs take turns, so that a machine busy for a while slows all of them alike.
    char verschraenkt[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> weitere{argv[0], verschraenkt};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--daten" && i + 1 < argc)
            daten = QString::fromLocal8Bit(argv[++i]);
        else if (std::string(argv[i]) == "--nur-zeiten")
            nurZeiten = true;
        else
            weitere.push_back(argv[i]);
    }
    int weitereAnzahl = int(weitere.size());
    benchmark::Initialize(&weitereAnzahl, weitere.data());

    QTemporaryDir temporaer;
    if (daten.isEmpty())
        daten = temporaer.path();
    QDir().mkpath(daten);

    TErgebnisse e;
    e.groessen = groessen;
    e.zyklenZeilen = zyklenZeilen;
    std::vector<TVeranstaltung> veranstaltungen;
    try {
        for (int n : groessen)
            veranstaltungen.push_back({n, Veranstaltung(daten, QString::number(n), n)});
    } catch (const std::exception &fehler) {
        std::cerr << "The events cannot be generated: " << fehler.what() << std::endl;
        return 1;
    }
    if (!nurZeiten) {
        MissInEigenenProzessen(e, daten, veranstaltungen);
        MissSeitenmalen(e, daten, veranstaltungen.front());
    }
    Meldung("timings");
    RegistriereZeitmessungen(veranstaltungen);
    e.zeiten = FuehreZeitmessungenAus();

    std::cout << "\nRangliste benchmarks: " << std::thread::hardware_concurrency()
              << " cores, Qt offscreen platform, embedded Firebird engine\n\n";
    DruckeBericht(e, std::cout);
    return 0;
}
