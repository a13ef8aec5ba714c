// The web view under load, against nginx serving the same bytes as static files: requests per second
// and latency at 1,000 concurrent connections (wrk, on 127.0.0.1, a few seconds a run), for 304
// answers, the full gzip JSON of a 10,000-row event and the page; how late a timer of the window's
// thread comes meanwhile, against the same timer unloaded; the context switches of a page turn
// against the one-painter page's; the wake-ups of an idle display over a minute with and without the
// web view, against the embedded engine's own; and what building the snapshot adds to a reload.
// The display (this process) and nginx run on the same four cores, nginx as nice as the display's
// server threads, wrk on four others.
//
//   rangliste_web_bench [--sekunden N] [--ruhe-sekunden N]
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/BenchFenster.h"
#include "bench/RohAbruf.h"
#include "bench/Tabelle.h"
#include "bench/Veranstaltung.h"
#include "bench/Vergleichsseite.h"
#include "bench/web/Kerne.h"
#include "display/ResultatEingabe.h"
#include "results/RanglistenModell.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/Nginx.h"
#include "tests/web/WebFenster.h"
#include "tests/web/Wrk.h"
#include "web/WebAnsicht.h"
#include "web/WebStand.h"

namespace {

constexpr int zeilen = 10000;
constexpr int verbindungen = 1000;
constexpr int wrkThreads = 4;
constexpr int serverThreads = 4;
constexpr int tickAbstandMs = 100;
// The probe of the window's thread: a thousand samples in a five-second run make its p99.
constexpr int sondeAbstandMs = 5;
constexpr int seitenWechsel = 40;

// A port of 127.0.0.1 that nothing listens on at the moment.
int FreierPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("kein freier Port auf 127.0.0.1");
    return probe.serverPort();
}

void Meldung(const std::string &text)
{
    std::cerr << "== " << text << std::endl;
}

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? -1 : werte[werte.size() / 2];
}

template <class Schritt>
double Zeit(Schritt &&schritt)
{
    QElapsedTimer uhr;
    uhr.start();
    schritt();
    return double(uhr.nsecsElapsed()) / 1e9;
}

// Voluntary and involuntary, of all threads of the process.
qint64 Kontextwechsel()
{
    rusage verbrauch{};
    getrusage(RUSAGE_SELF, &verbrauch);
    return verbrauch.ru_nvcsw + verbrauch.ru_nivcsw;
}

// How late a timer of the GUI thread comes (each time the time since the one before, less its
// interval), and how long the ticks it runs take, while wrk loads a server; without wrk, the same
// for the unloaded display.
struct TLast
{
    TWrkErgebnis wrk;
    std::vector<double> verspaetung; // seconds
    std::vector<double> tickDauer;
};

TLast Belaste(const QString &url, const QList<QByteArray> &koepfe, int sekunden, TSFSchuetzen *tickendes,
              const QStringList &wrkKerne)
{
    TLast last;
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer uhr;
    QTimer sonde;
    sonde.setTimerType(Qt::PreciseTimer);
    sonde.setInterval(sondeAbstandMs);
    qint64 letzte = 0;
    QObject::connect(&sonde, &QTimer::timeout, [&] {
        const qint64 jetzt = uhr.nsecsElapsed();
        last.verspaetung.push_back(std::max<double>(0, double(jetzt - letzte) / 1e9 - sondeAbstandMs / 1e3));
        letzte = jetzt;
    });
    QTimer seite;
    seite.setTimerType(Qt::PreciseTimer);
    seite.setInterval(tickAbstandMs);
    QObject::connect(&seite, &QTimer::timeout, [&] {
        if (tickendes)
            last.tickDauer.push_back(Zeit([&] { tickendes->TimerScrollTimer(); }));
    });
    QEventLoop schleife;
    if (url.isEmpty()) {
        QTimer::singleShot(sekunden * 1000, &schleife, &QEventLoop::quit);
    } else {
        const QString wrk = QStandardPaths::findExecutable(QStringLiteral("wrk"));
        if (wrk.isEmpty())
            throw std::runtime_error("wrk fehlt (Debian-Paket wrk)");
        QObject::connect(&prozess, &QProcess::finished, &schleife, &QEventLoop::quit);
        prozess.start(QStringLiteral("taskset"),
                      wrkKerne + QStringList{wrk} + WrkArgumente(wrkThreads, verbindungen, sekunden, koepfe, url));
        if (!prozess.waitForStarted(5000))
            throw std::runtime_error("wrk startet nicht");
        QTimer::singleShot((sekunden + 20) * 1000, &schleife, &QEventLoop::quit); // a bound, should wrk hang
    }
    uhr.start();
    sonde.start();
    seite.start();
    schleife.exec();
    sonde.stop();
    seite.stop();
    if (url.isEmpty())
        return last;
    if (prozess.state() != QProcess::NotRunning) {
        prozess.kill();
        prozess.waitForFinished(2000);
    }
    last.wrk = LiesWrkBericht(prozess.readAllStandardOutput());
    std::cerr << last.wrk.bericht.constData();
    return last;
}

// The context switches of the whole process per page turn, tick and repaint, of the window; and of the
// one-painter page showing the same rows, the floor.
std::pair<double, double> WechselJeSeite(TSFSchuetzen &fenster)
{
    TVergleichsseite vergleich(fenster.Layout(), fenster.size());
    vergleich.show();
    ArbeiteAb();
    qint64 fensterWechsel = 0, vergleichWechsel = 0;
    // The first turns fill caches of glyphs and pictures, some in threads of Qt's: they are not counted.
    constexpr int eingewoehnung = 5;
    for (int i = -eingewoehnung; i < seitenWechsel; ++i) {
        if (!SeiteFolgt(fenster)) {
            fenster.TimerScrollTimer();
            WarteAufDatenbank(fenster);
            ArbeiteAb();
        }
        const qint64 vorher = Kontextwechsel();
        fenster.TimerScrollTimer();
        ArbeiteAb();
        const qint64 fensterTurn = Kontextwechsel() - vorher;
        std::vector<QStringList> zeilen(23, QStringList(8, QString::number(i)));
        const qint64 vergleichVorher = Kontextwechsel();
        vergleich.ZeigeSeite(std::move(zeilen));
        ArbeiteAb();
        const qint64 vergleichTurn = Kontextwechsel() - vergleichVorher;
        if (i < 0)
            continue;
        fensterWechsel += fensterTurn;
        vergleichWechsel += vergleichTurn;
    }
    return {double(fensterWechsel) / seitenWechsel, double(vergleichWechsel) / seitenWechsel};
}

// In a process of its own: the display in the folder, idle as between two page turns, or only an
// attachment of the embedded engine; writes the context switches of the process over that time.
int Ruhe(const QString &ordner, const QString &art, int sekunden)
{
    std::unique_ptr<TSFSchuetzen> fenster;
    std::unique_ptr<TRohAbruf> maschine;
    if (art == u"maschine") {
        maschine = std::make_unique<TRohAbruf>(QDir(ordner).filePath(QStringLiteral("fs.fdb")));
        maschine->Abrufen();
    } else {
        fenster = OeffneFenster(ordner);
        PruefeKeineMeldung(*fenster);
    }
    ArbeiteAb();
    std::cout << "bereit" << std::endl;
    const qint64 vorher = Kontextwechsel();
    QEventLoop schleife;
    QTimer::singleShot(std::chrono::seconds(sekunden), &schleife, &QEventLoop::quit);
    schleife.exec();
    std::cout << "wechsel " << Kontextwechsel() - vorher - 1 << std::endl; // less the wake-up that ends the wait
    return 0;
}

// The idle measurement in a child process, started at once; Ende() waits for its figure.
class TRuhe final
{
public:
    TRuhe(const QString &ordner, const QString &art, int sekunden)
    {
        prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--ruhe"), ordner, art, QString::number(sekunden)});
        if (!prozess_.waitForStarted(5000))
            throw std::runtime_error("die Ruhemessung startet nicht");
        // Started before the loads, so that opening the window does not fall into them.
        while (!prozess_.canReadLine() && prozess_.state() == QProcess::Running)
            prozess_.waitForReadyRead(1000);
        prozess_.readLine();
    }
    double Ende()
    {
        prozess_.waitForFinished(-1);
        const QList<QByteArray> zeilen = prozess_.readAllStandardOutput().split('\n');
        for (const QByteArray &zeile : zeilen)
            if (zeile.startsWith("wechsel "))
                return zeile.mid(8).toDouble();
        return -1;
    }

private:
    QProcess prozess_;
};

void SchreibeIni(const QString &ordner, const QByteArray &inhalt)
{
    QFile ini(QDir(ordner).filePath(QStringLiteral("Rangliste.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(inhalt) < 0)
        throw std::runtime_error("kann Rangliste.ini nicht schreiben");
}

// nginx as a good operator sets it up for static files, with the same headers as the display's
// answers, so that both send about as many bytes.
QString StatischeDateien(int port)
{
    return QStringLiteral(R"(
  sendfile on;
  keepalive_requests 1000000;
  keepalive_timeout 10s;
  open_file_cache max=64 inactive=60s;
  open_file_cache_valid 60s;
  types { application/json json; text/html html; }
  server {
    listen 127.0.0.1:%1 backlog=1024;
    root %ORDNER%/www;
    gzip_static on;
    etag on;
    location / {
      add_header Cache-Control "public, max-age=2";
      add_header X-Content-Type-Options nosniff;
      add_header Referrer-Policy no-referrer;
    }
  }
)")
        .arg(port);
}

std::string Zahl(double wert, int stellen = 0)
{
    if (wert < 0)
        return "missing";
    std::ostringstream text;
    text << std::fixed << std::setprecision(stellen) << wert;
    return text.str();
}

std::string Ms(double sekunden)
{
    return sekunden < 0 ? "missing" : Zahl(sekunden * 1e3, sekunden < 0.01 ? 2 : 1) + " ms";
}

double Perzentil(std::vector<double> werte, double anteil)
{
    if (werte.empty())
        return -1;
    std::sort(werte.begin(), werte.end());
    return werte[std::min(werte.size() - 1, std::size_t(anteil * double(werte.size())))];
}

// A share with its sign, such as +3 % or -2 %: what the web view adds to a reload can be below noise.
std::string Anteil(double anteil)
{
    std::ostringstream text;
    text << std::showpos << std::fixed << std::setprecision(0) << anteil * 100 << " %";
    return text.str();
}

// The memory allocated and in use, as glibc counts it, the blocks it maps on their own included (a
// large JSON is one): what a snapshot holds once built.
qint64 BelegterSpeicher()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The bytes a version serves: its JSON, the deltas, and their gzip.
qint64 Bedient(const TWebInhalt &inhalt)
{
    qint64 bytes = inhalt.ganz.roh.size() + inhalt.ganz.gzip.size();
    for (const auto &[von, teil] : inhalt.seit)
        bytes += teil.roh.size() + teil.gzip.size();
    return bytes;
}

struct TSpeicherbedarf
{
    std::shared_ptr<const TWebInhalt> inhalt;
    qint64 gehalten = 0; // by the builder's versions and the snapshot, beyond the ranking read
};

// A ranking with the same columns and no rows yet.
TRangliste OhneZeilen(const TRangliste &rangliste)
{
    QStringList namen;
    std::vector<bool> rechts;
    for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte) {
        namen.append(rangliste.SpaltenName(spalte));
        rechts.push_back(rangliste.Rechtsbuendig(spalte));
    }
    return TRangliste(namen, rechts);
}

// The ranking's rows mal times over, each copy's names numbered: a large event from a real one.
TRangliste Vervielfacht(const TRangliste &rangliste, int mal)
{
    TRangliste gross = OhneZeilen(rangliste);
    for (int kopie = 0; kopie < mal; ++kopie)
        for (int zeile = 0; zeile < rangliste.ZeilenAnzahl(); ++zeile)
            for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte)
                gross.FuegeWertAn(spalte == 1 ? rangliste.Wert(zeile, spalte).toString() + QString::number(kopie)
                                              : rangliste.Wert(zeile, spalte).toString());
    gross.SchliesseAb();
    return gross;
}

// The ranking with one shooter more at that place, as a reload after a new result reads it.
TRangliste MitEinemResultatMehr(const TRangliste &rangliste, int stelle)
{
    TRangliste mehr = OhneZeilen(rangliste);
    for (int zeile = 0; zeile < rangliste.ZeilenAnzahl(); ++zeile) {
        if (zeile == stelle)
            for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte)
                mehr.FuegeWertAn(spalte == 1 ? QStringLiteral("Neu") : rangliste.Wert(zeile, spalte).toString());
        for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte)
            mehr.FuegeWertAn(rangliste.Wert(zeile, spalte));
    }
    mehr.SchliesseAb();
    return mehr;
}

std::string Ergebnis(bool erfuellt)
{
    return erfuellt ? "met" : "not met";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    try {
        if (argumente.size() == 5 && argumente[1] == u"--ruhe")
            return Ruhe(argumente[2], argumente[3], argumente[4].toInt());
        const auto zahl = [&](const char *name, int standard, int groesste) {
            const qsizetype i = argumente.indexOf(QLatin1StringView(name));
            return i > 0 && i + 1 < argumente.size() ? std::clamp(argumente[i + 1].toInt(), 1, groesste) : standard;
        };
        const int sekunden = zahl("--sekunden", 5, 60);
        const int ruheSekunden = zahl("--ruhe-sekunden", 60, 600);

        // The display and nginx on the same four cores, wrk on four others, where there are eight.
        const std::vector<int> kerne = ErlaubteKerne();
        const std::vector<int> anzeigeKerne(kerne.begin(), kerne.begin() + std::min<std::size_t>(4, kerne.size()));
        const std::vector<int> wrkKerne = kerne.size() >= 8 ? std::vector<int>(kerne.begin() + 4, kerne.begin() + 8)
                                                            : kerne;
        BindeAn(anzeigeKerne);
        const QStringList wrkTaskset{QStringLiteral("-c"), KernListe(wrkKerne)};

        QTemporaryDir daten;
        const QString ordner = QDir(daten.path()).filePath(QStringLiteral("web"));
        QDir().mkpath(ordner);
        Meldung("generating an event of " + std::to_string(zeilen) + " ranked rows");
        LegeVeranstaltungAn(ordner, zeilen);

        // The idle display with and without [Web], and the engine alone, each in a process of its
        // own over the same minute, while the rest runs here.
        Meldung("idle for " + std::to_string(ruheSekunden) + " s, in three processes of their own");
        // Each in a folder of its own: the embedded engine opens a database for one process only.
        const auto ruheOrdner = [&](const char *name) {
            const QString o = QDir(daten.path()).filePath(QLatin1StringView(name));
            QDir().mkpath(o);
            LegeVeranstaltungAn(o, 300);
            return o;
        };
        const QString ruheOhne = ruheOrdner("ruhe-ohne"), ruheMit = ruheOrdner("ruhe-mit"),
                      ruheNurMaschine = ruheOrdner("ruhe-maschine");
        SchreibeIni(ruheMit, QStringLiteral("[Web]\nAdresse = 127.0.0.1\nPort = %1\n").arg(FreierPort()).toUtf8());
        TRuhe ruheFensterOhne(ruheOhne, QStringLiteral("fenster"), ruheSekunden);
        TRuhe ruheFensterMit(ruheMit, QStringLiteral("fenster"), ruheSekunden);
        TRuhe ruheMaschine(ruheNurMaschine, QStringLiteral("maschine"), ruheSekunden);
        QElapsedTimer ruheUhr;
        ruheUhr.start();

        // A reload without the web view, then with it, and the snapshot on its own.
        std::vector<double> ohne, mit, schnappschuss;
        double wechselSeiteOhne = -1;
        {
            auto fenster = OeffneFenster(ordner);
            for (int i = 0; i < 9; ++i)
                ohne.push_back(Zeit([&] { LadeNeu(*fenster); }));
            wechselSeiteOhne = WechselJeSeite(*fenster).first;
        }
        const int port = FreierPort();
        SchreibeIni(ordner,
                    QStringLiteral("[Web]\nAdresse = 127.0.0.1\nPort = %1\nVerbindungen = %2\n"
                                   "VerbindungenJeAdresse = %2\n")
                        .arg(port)
                        .arg(verbindungen + 100)
                        .toUtf8());
        auto fenster = OeffneFenster(ordner);
        // What the GUI thread spends; the snapshot is built in a thread of its own, waited for
        // between the reloads so that none waits for the one before.
        qint64 version = 1;
        if (!WarteAufRangliste(*fenster, version))
            throw std::runtime_error("die Webansicht zeigt die Rangliste nicht");
        for (int i = 0; i < 9; ++i) {
            mit.push_back(Zeit([&] { LadeNeu(*fenster); }));
            if (!WarteAufRangliste(*fenster, ++version))
                throw std::runtime_error("die Webansicht zeigt die neue Rangliste nicht");
        }
        // The snapshot alone: of a ranking new to the web view, of one with a result more than the
        // version before (what changed since is built too), and of the same ranking read again.
        TWebRangliste eingabe;
        eingabe.rangliste = fenster->Modell().Rangliste();
        eingabe.titel = QStringList(eingabe.rangliste.SpaltenAnzahl(), QStringLiteral("Titel"));
        TWebRangliste einMehr = eingabe;
        einMehr.rangliste = MitEinemResultatMehr(eingabe.rangliste, zeilen / 2);
        std::vector<double> neuerStand, gleicherStand;
        TSpeicherbedarf bedarf;
        for (int i = 0; i < 9; ++i) {
            bedarf.inhalt.reset();
            TWebVerlauf verlauf;
            const qint64 vorher = BelegterSpeicher();
            schnappschuss.push_back(Zeit([&] { verlauf.Baue(eingabe); }));
            neuerStand.push_back(Zeit([&] { bedarf.inhalt = verlauf.Baue(einMehr); }));
            gleicherStand.push_back(Zeit([&] { verlauf.Baue(einMehr); }));
            bedarf.gehalten = BelegterSpeicher() - vorher;
        }
        // The same at ten times the rows.
        TSpeicherbedarf grossBedarf;
        double grossBau = -1;
        {
            TWebRangliste gross = eingabe;
            gross.rangliste = Vervielfacht(eingabe.rangliste, 10);
            TWebRangliste grossMehr = gross;
            grossMehr.rangliste = MitEinemResultatMehr(gross.rangliste, 5 * zeilen);
            std::vector<double> zeiten;
            for (int i = 0; i < 3; ++i) {
                grossBedarf.inhalt.reset();
                TWebVerlauf verlauf;
                const qint64 vorher = BelegterSpeicher();
                verlauf.Baue(gross);
                zeiten.push_back(Zeit([&] { grossBedarf.inhalt = verlauf.Baue(grossMehr); }));
                grossBedarf.gehalten = BelegterSpeicher() - vorher;
            }
            grossBau = Median(zeiten);
        }

        // The web view going (with the window) while its builder is at work on a ranking: what the
        // GUI thread waits for the builder's next block of rows and the server's threads.
        std::vector<double> abschied;
        for (int i = 0; i < 9; ++i) {
            TWebEinstellungen einstellungen;
            einstellungen.adresse = QStringLiteral("127.0.0.1");
            einstellungen.port = FreierPort();
            auto ansicht = std::make_unique<TWebAnsicht>(einstellungen, [](const QString &) {});
            ansicht->NeueRangliste(einMehr);
            std::this_thread::sleep_for(std::chrono::milliseconds(2 + i));
            abschied.push_back(Zeit([&] { ansicht.reset(); }));
        }
        PruefeKeineMeldung(*fenster);
        const auto [wechselSeite, wechselVergleich] = WechselJeSeite(*fenster);

        // The very bytes the display serves now, for nginx to serve as static files.
        const QByteArray gzip = "Accept-Encoding: gzip";
        const THttpAntwort roh = Frage(port, "/rangliste.json");
        const THttpAntwort gepackt = Frage(port, "/rangliste.json", {gzip});
        const THttpAntwort seiteRoh = Frage(port, "/");
        const THttpAntwort seiteGepackt = Frage(port, "/", {gzip});
        if (roh.status != 200 || gepackt.Kopf("Content-Encoding") != "gzip"
            || seiteGepackt.Kopf("Content-Encoding") != "gzip")
            throw std::runtime_error("die Webansicht antwortet nicht wie erwartet");
        const int nginxPort = FreierPort();
        TNginx nginx(StatischeDateien(nginxPort), nginxPort, serverThreads,
                     {{QStringLiteral("rangliste.json"), roh.koerper},
                      {QStringLiteral("rangliste.json.gz"), gepackt.koerper},
                      {QStringLiteral("index.html"), seiteRoh.koerper},
                      {QStringLiteral("index.html.gz"), seiteGepackt.koerper}},
                     // On the display's cores, and as nice as its server's threads, which yield to its window.
                     {QStringLiteral("nice"), QStringLiteral("-n"), QStringLiteral("10"), QStringLiteral("taskset"),
                      QStringLiteral("-c"), KernListe(anzeigeKerne)});
        for (const auto &[pfad, erwartet] :
             {std::pair{"/rangliste.json", gepackt.koerper}, std::pair{"/", seiteGepackt.koerper}}) {
            const THttpAntwort nginxAntwort = Frage(nginxPort, pfad, {gzip});
            if (nginxAntwort.koerper != erwartet)
                throw std::runtime_error(std::string("nginx liefert für ") + pfad
                                         + " nicht dieselben Bytes: " + std::to_string(nginxAntwort.status) + ", "
                                         + std::to_string(nginxAntwort.koerper.size()) + " statt "
                                         + std::to_string(erwartet.size()) + " Bytes");
        }
        const auto url = [](int p, const char *pfad) {
            return QStringLiteral("http://127.0.0.1:%1%2").arg(p).arg(QLatin1StringView(pfad));
        };
        const QByteArray nginxEtag = Frage(nginxPort, "/rangliste.json", {gzip}).Kopf("ETag");

        Meldung("the display's timer, unloaded");
        const TLast ruhig = Belaste({}, {}, sekunden, nullptr, {});
        Meldung("304 answers, the display");
        const TLast anzeige304 = Belaste(url(port, "/rangliste.json"), {gzip, "If-None-Match: " + gepackt.Kopf("ETag")},
                                         sekunden, nullptr, wrkTaskset);
        Meldung("304 answers, nginx");
        const TLast nginx304 = Belaste(url(nginxPort, "/rangliste.json"), {gzip, "If-None-Match: " + nginxEtag},
                                       sekunden, nullptr, wrkTaskset);
        Meldung("full gzip JSON, the display, its page turning every " + std::to_string(tickAbstandMs) + " ms");
        const TLast anzeigeVoll = Belaste(url(port, "/rangliste.json"), {gzip}, sekunden, fenster.get(), wrkTaskset);
        Meldung("full gzip JSON, nginx");
        const TLast nginxVoll = Belaste(url(nginxPort, "/rangliste.json"), {gzip}, sekunden, nullptr, wrkTaskset);
        Meldung("the page, gzip, the display");
        const TLast anzeigeSeite = Belaste(url(port, "/"), {gzip}, sekunden, nullptr, wrkTaskset);
        Meldung("the page, gzip, nginx");
        const TLast nginxSeite = Belaste(url(nginxPort, "/"), {gzip}, sekunden, nullptr, wrkTaskset);
        PruefeKeineMeldung(*fenster);

        Meldung("waiting for the idle processes");
        const double wechselOhne = ruheFensterOhne.Ende(), wechselMit = ruheFensterMit.Ende(),
                     wechselMaschine = ruheMaschine.Ende();

        const double reloadOhne = Median(ohne), reloadMit = Median(mit), bau = Median(schnappschuss);
        const double bauNeu = Median(neuerStand), bauGleich = Median(gleicherStand);
        const qint64 bedient = Bedient(*bedarf.inhalt);
        const TWebTeil *seitVorher = bedarf.inhalt->Seit(bedarf.inhalt->version - 1);

        TTabelle tabelle("lrrrrrll");
        tabelle.FuegeZeileAn(
            {"answer (" + std::to_string(verbindungen) + " connections, " + std::to_string(sekunden) + " s)",
             "display req/s", "nginx req/s", "ratio", "display p50 / p99", "nginx p50 / p99", "target", "result"});
        const auto zeile = [&](const std::string &was, const TLast &a, const TLast &n) {
            const double verhaeltnis = a.wrk.anfragenJeSekunde > 0 && n.wrk.anfragenJeSekunde > 0
                ? a.wrk.anfragenJeSekunde / n.wrk.anfragenJeSekunde
                : -1;
            const bool erfuellt = verhaeltnis >= 0.5 && a.wrk.p99 >= 0 && a.wrk.p99 < 0.05 && a.wrk.fehler == 0;
            tabelle.FuegeZeileAn(
                {was, Zahl(a.wrk.anfragenJeSekunde), Zahl(n.wrk.anfragenJeSekunde), Zahl(verhaeltnis, 2) + "×",
                 Ms(a.wrk.p50) + " / " + Ms(a.wrk.p99), Ms(n.wrk.p50) + " / " + Ms(n.wrk.p99),
                 "≥ 0.5× nginx, p99 < 50 ms",
                 Ergebnis(erfuellt) + (a.wrk.fehler ? ", " + std::to_string(a.wrk.fehler) + " errors" : "")});
        };
        zeile("304 Not Modified", anzeige304, nginx304);
        zeile("full JSON, gzip (" + std::to_string(gepackt.koerper.size() / 1024) + " KiB of "
                  + std::to_string(roh.koerper.size() / 1024) + " KiB)",
              anzeigeVoll, nginxVoll);
        zeile("the page /, gzip (" + std::to_string(seiteGepackt.koerper.size()) + " B)", anzeigeSeite, nginxSeite);
        tabelle.Drucke(std::cout);
        std::cout << "\n";

        const double p99Ruhig = Perzentil(ruhig.verspaetung, 0.99);
        TTabelle weitere("lrll");
        weitere.FuegeZeileAn({"measurement, " + std::to_string(zeilen) + " ranked rows", "value", "target", "result"});
        const auto spaet = [&](const std::string &was, const TLast &l) {
            const double p99 = Perzentil(l.verspaetung, 0.99);
            weitere.FuegeZeileAn({was + " (" + std::to_string(l.verspaetung.size()) + " samples), p99 / worst",
                                  Ms(p99) + " / " + Ms(Perzentil(l.verspaetung, 1.0)), "p99 ≤ unloaded p99 + 5 ms",
                                  Ergebnis(p99 >= 0 && p99Ruhig >= 0 && p99 <= p99Ruhig + 0.005)});
        };
        weitere.FuegeZeileAn({"lateness of a " + std::to_string(sondeAbstandMs)
                                  + " ms timer of the window's thread, unloaded ("
                                  + std::to_string(ruhig.verspaetung.size()) + " samples), p99 / worst",
                              Ms(p99Ruhig) + " / " + Ms(Perzentil(ruhig.verspaetung, 1.0)), "baseline", ""});
        spaet("the same during the 304 load", anzeige304);
        spaet("the same during the full JSON load, the page turning every " + std::to_string(tickAbstandMs) + " ms",
              anzeigeVoll);
        spaet("the same during the page's load", anzeigeSeite);
        weitere.FuegeZeileAn({"a tick that turns the page during the load (TimerScrollTimer), median / worst",
                              Ms(Median(anzeigeVoll.tickDauer)) + " / " + Ms(Perzentil(anzeigeVoll.tickDauer, 1.0)), "",
                              ""});
        weitere.FuegeZeileAn(
            {"context switches per page turn (all threads) with the web view ; without ; the "
             "one-painter page",
             Zahl(wechselSeite, 3) + " ; " + Zahl(wechselSeiteOhne, 3) + " ; " + Zahl(wechselVergleich, 3),
             // The engine wakes now and then on its own, and may do so during a turn.
             "no more than one painter, within one stray switch in " + std::to_string(seitenWechsel) + " turns",
             Ergebnis(wechselSeite <= wechselVergleich + 1.0 / seitenWechsel)});
        weitere.FuegeZeileAn({"context switches of the idle display in " + std::to_string(ruheSekunden)
                                  + " s: with [Web] ; without ; the embedded engine's attachment alone",
                              Zahl(wechselMit) + " ; " + Zahl(wechselOhne) + " ; " + Zahl(wechselMaschine),
                              // The engine wakes on its own (a dozen a minute); the web view must add nothing to it.
                              "with [Web] no more than without (the engine's own: the floor)",
                              Ergebnis(wechselMit >= 0 && wechselMit <= wechselOhne)});
        weitere.FuegeZeileAn({"reload without the web view (SchuetzenRangliste)", Ms(reloadOhne), "", ""});
        weitere.FuegeZeileAn({"reload with the web view, on the GUI thread",
                              Ms(reloadMit) + " (" + Anteil((reloadMit - reloadOhne) / reloadOhne) + ")",
                              "≤ 0.5× reload", Ergebnis(reloadMit - reloadOhne <= 0.5 * reloadOhne)});
        weitere.FuegeZeileAn({"the snapshot of a new ranking (JSON, gzip once), in its own thread",
                              Ms(bau) + " (" + Zahl(bau / reloadOhne, 2) + "× reload)", "≤ 0.5× reload",
                              Ergebnis(bau <= 0.5 * reloadOhne)});
        weitere.FuegeZeileAn({"the snapshot of one result more, with what changed since the 32 versions before",
                              Ms(bauNeu) + " (" + Zahl(bauNeu / reloadOhne, 2) + "× reload)", "≤ 0.5× reload",
                              Ergebnis(bauNeu <= 0.5 * reloadOhne)});
        weitere.FuegeZeileAn({"the same ranking read again (compared, nothing built)", Ms(bauGleich), "", ""});
        weitere.FuegeZeileAn({"the web view going while it builds (on the GUI thread), median / worst",
                              Ms(Median(abschied)) + " / " + Ms(Perzentil(abschied, 1.0)), "", ""});
        weitere.FuegeZeileAn({"what changed with one result more, gzip / plain",
                              Zahl(seitVorher ? double(seitVorher->gzip.size()) : -1) + " B / "
                                  + Zahl(seitVorher ? double(seitVorher->roh.size()) : -1) + " B",
                              "≤ 10 KB", Ergebnis(seitVorher && seitVorher->gzip.size() <= 10000)});
        weitere.FuegeZeileAn({"the web view's memory: held / bytes it serves",
                              Zahl(double(bedarf.gehalten) / 1024) + " KiB / " + Zahl(double(bedient) / 1024) + " KiB ("
                                  + Zahl(double(bedarf.gehalten) / double(bedient), 2) + "×)",
                              "≤ 2×", Ergebnis(bedarf.gehalten <= 2 * bedient)});
        const qint64 grossBedient = Bedient(*grossBedarf.inhalt);
        weitere.FuegeZeileAn(
            {"at " + std::to_string(10 * zeilen) + " rows: the snapshot of one result more", Ms(grossBau), "", ""});
        weitere.FuegeZeileAn({"at " + std::to_string(10 * zeilen) + " rows: memory held / bytes it serves",
                              Zahl(double(grossBedarf.gehalten) / 1024) + " KiB / " + Zahl(double(grossBedient) / 1024)
                                  + " KiB (" + Zahl(double(grossBedarf.gehalten) / double(grossBedient), 2) + "×)",
                              "≤ 2×", Ergebnis(grossBedarf.gehalten <= 2 * grossBedient)});
        weitere.FuegeZeileAn({"the web view's memory a row (held, of which JSON and gzip served)",
                              Zahl(double(bedarf.gehalten) / zeilen) + " B (" + Zahl(double(bedient) / zeilen) + " B)",
                              "", ""});
        weitere.Drucke(std::cout);
        std::cerr << "(the idle processes ran " << ruheUhr.elapsed() / 1000 << " s beside the loads)\n";
        return 0;
    } catch (const std::exception &fehler) {
        std::cerr << "rangliste_web_bench: " << fehler.what() << std::endl;
        return 1;
    }
}
