// The web view under load, against nginx serving the same bytes as static files: requests per second
// and latency at 1,000 concurrent connections (wrk, on 127.0.0.1, a few seconds a run), for 304
// answers and for the full gzip JSON of a 10,000-row event; how late the display's ticks come
// meanwhile; and what building the snapshot adds to a reload.
//
//   rangliste_web_bench [--sekunden N]
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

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
#include "bench/Tabelle.h"
#include "bench/Veranstaltung.h"
#include "display/ResultatEingabe.h"
#include "results/RanglistenModell.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/Nginx.h"
#include "tests/web/WebFenster.h"
#include "tests/web/Wrk.h"
#include "web/WebStand.h"

namespace {

constexpr int zeilen = 10000;
constexpr int verbindungen = 1000;
constexpr int wrkThreads = 4;
constexpr int serverThreads = 4;
constexpr int tickAbstandMs = 100;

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

// How late the GUI thread's timer comes, and how long the ticks it runs take, while wrk loads a server.
struct TLast
{
    TWrkErgebnis wrk;
    std::vector<double> verspaetung; // seconds after the planned time
    std::vector<double> tickDauer;
};

TLast Belaste(const QString &url, const QList<QByteArray> &koepfe, int sekunden, TSFSchuetzen *tickendes)
{
    const QString wrk = QStandardPaths::findExecutable(QStringLiteral("wrk"));
    if (wrk.isEmpty())
        throw std::runtime_error("wrk fehlt (Debian-Paket wrk)");
    TLast last;
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer uhr;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(tickAbstandMs);
    qint64 geplant = tickAbstandMs;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        last.verspaetung.push_back(std::max<double>(0, double(uhr.nsecsElapsed()) / 1e9 - double(geplant) / 1e3));
        geplant += tickAbstandMs;
        if (tickendes) {
            last.tickDauer.push_back(Zeit([&] { tickendes->TimerScrollTimer(); }));
        }
    });
    QEventLoop schleife;
    QObject::connect(&prozess, &QProcess::finished, &schleife, &QEventLoop::quit);
    prozess.start(wrk, WrkArgumente(wrkThreads, verbindungen, sekunden, koepfe, url));
    if (!prozess.waitForStarted(5000))
        throw std::runtime_error("wrk startet nicht");
    uhr.start();
    timer.start();
    QTimer::singleShot((sekunden + 20) * 1000, &schleife, &QEventLoop::quit); // a bound, should wrk hang
    schleife.exec();
    timer.stop();
    if (prozess.state() != QProcess::NotRunning) {
        prozess.kill();
        prozess.waitForFinished(2000);
    }
    last.wrk = LiesWrkBericht(prozess.readAllStandardOutput());
    std::cerr << last.wrk.bericht.constData();
    return last;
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

std::string Ergebnis(bool erfuellt)
{
    return erfuellt ? "met" : "not met";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int sekunden = 5;
    const QStringList argumente = app.arguments();
    if (const qsizetype i = argumente.indexOf(QStringLiteral("--sekunden")); i > 0 && i + 1 < argumente.size())
        sekunden = std::clamp(argumente[i + 1].toInt(), 1, 60);

    try {
        QTemporaryDir daten;
        const QString ordner = QDir(daten.path()).filePath(QStringLiteral("web"));
        QDir().mkpath(ordner);
        Meldung("generating an event of " + std::to_string(zeilen) + " ranked rows");
        LegeVeranstaltungAn(ordner, zeilen);

        // A reload without the web view, then with it, and the snapshot on its own.
        std::vector<double> ohne, mit, schnappschuss;
        {
            auto fenster = OeffneFenster(ordner);
            for (int i = 0; i < 9; ++i)
                ohne.push_back(Zeit([&] { LadeNeu(*fenster); }));
        }
        const int port = FreierPort();
        QFile ini(QDir(ordner).filePath(QStringLiteral("Rangliste.ini")));
        if (!ini.open(QIODevice::WriteOnly)
            || ini.write(QStringLiteral(
                             "[Web]\nAdresse = 127.0.0.1\nPort = %1\nVerbindungen = %2\nVerbindungenJeAdresse = %2\n")
                             .arg(port)
                             .arg(verbindungen + 100)
                             .toUtf8())
                < 0)
            throw std::runtime_error("kann Rangliste.ini nicht schreiben");
        ini.close();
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
        TWebRangliste eingabe;
        eingabe.rangliste = fenster->Modell().Rangliste();
        for (int i = 0; i < 9; ++i)
            schnappschuss.push_back(Zeit([&] { BaueStand(BaueRanglistenDaten(eingabe, i + 100), {1, 2, 3}, i); }));
        PruefeKeineMeldung(*fenster);

        // The very bytes the display serves now, for nginx to serve as static files.
        const QString url = QStringLiteral("http://127.0.0.1:%1/rangliste.json").arg(port);
        const THttpAntwort roh = Frage(port, "/rangliste.json");
        const THttpAntwort gepackt = Frage(port, "/rangliste.json", {"Accept-Encoding: gzip"});
        if (roh.status != 200 || gepackt.Kopf("Content-Encoding") != "gzip")
            throw std::runtime_error("die Webansicht antwortet nicht wie erwartet");
        const int nginxPort = FreierPort();
        TNginx nginx(
            StatischeDateien(nginxPort), nginxPort, serverThreads,
            {{QStringLiteral("rangliste.json"), roh.koerper}, {QStringLiteral("rangliste.json.gz"), gepackt.koerper}});
        const QString nginxUrl = QStringLiteral("http://127.0.0.1:%1/rangliste.json").arg(nginxPort);
        const THttpAntwort nginxAntwort = Frage(nginxPort, "/rangliste.json", {"Accept-Encoding: gzip"});
        if (nginxAntwort.koerper != gepackt.koerper)
            throw std::runtime_error("nginx liefert nicht dieselben Bytes: " + std::to_string(nginxAntwort.status)
                                     + ", " + std::to_string(nginxAntwort.koerper.size()) + " statt "
                                     + std::to_string(gepackt.koerper.size()) + " Bytes");

        const QByteArray gzip = "Accept-Encoding: gzip";
        Meldung("304 answers, the display");
        const TLast anzeige304 = Belaste(url, {gzip, "If-None-Match: " + gepackt.Kopf("ETag")}, sekunden, nullptr);
        Meldung("304 answers, nginx");
        const TLast nginx304 = Belaste(nginxUrl, {gzip, "If-None-Match: " + nginxAntwort.Kopf("ETag")}, sekunden,
                                       nullptr);
        Meldung("full gzip JSON, the display, its page turning every " + std::to_string(tickAbstandMs) + " ms");
        const TLast anzeigeVoll = Belaste(url, {gzip}, sekunden, fenster.get());
        Meldung("full gzip JSON, nginx");
        const TLast nginxVoll = Belaste(nginxUrl, {gzip}, sekunden, nullptr);
        PruefeKeineMeldung(*fenster);

        const auto spaeteste = [](const std::vector<double> &werte) {
            return werte.empty() ? -1 : *std::max_element(werte.begin(), werte.end());
        };
        const double spaet304 = spaeteste(anzeige304.verspaetung), spaetVoll = spaeteste(anzeigeVoll.verspaetung);
        const double reloadOhne = Median(ohne), reloadMit = Median(mit), bau = Median(schnappschuss);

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
        tabelle.Drucke(std::cout);
        std::cout << "\n";

        TTabelle weitere("lrll");
        weitere.FuegeZeileAn({"measurement, " + std::to_string(zeilen) + " ranked rows", "value", "target", "result"});
        weitere.FuegeZeileAn({"lateness of the display's timer during the 304 load, worst (p99)",
                              Ms(spaet304) + " (" + Ms(Perzentil(anzeige304.verspaetung, 0.99)) + ")", "≤ 5 ms",
                              Ergebnis(spaet304 >= 0 && spaet304 <= 0.005)});
        weitere.FuegeZeileAn(
            {"the same, its page turning every " + std::to_string(tickAbstandMs) + " ms during the full JSON load",
             Ms(spaetVoll) + " (" + Ms(Perzentil(anzeigeVoll.verspaetung, 0.99)) + ")", "≤ 5 ms",
             Ergebnis(spaetVoll >= 0 && spaetVoll <= 0.005)});
        weitere.FuegeZeileAn({"a tick that turns the page during the load (TimerScrollTimer), median / worst",
                              Ms(Median(anzeigeVoll.tickDauer)) + " / " + Ms(Perzentil(anzeigeVoll.tickDauer, 1.0)), "",
                              ""});
        weitere.FuegeZeileAn({"reload without the web view (SchuetzenRangliste)", Ms(reloadOhne), "", ""});
        weitere.FuegeZeileAn({"reload with the web view, on the GUI thread",
                              Ms(reloadMit) + " (" + Anteil((reloadMit - reloadOhne) / reloadOhne) + ")",
                              "≤ 0.5× reload", Ergebnis(reloadMit - reloadOhne <= 0.5 * reloadOhne)});
        weitere.FuegeZeileAn({"the snapshot (JSON, gzip once), in its own thread meanwhile", Ms(bau), "", ""});
        weitere.Drucke(std::cout);
        return 0;
    } catch (const std::exception &fehler) {
        std::cerr << "rangliste_web_bench: " << fehler.what() << std::endl;
        return 1;
    }
}
