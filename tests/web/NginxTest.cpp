#include "tests/web/Nginx.h"

#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/WebFenster.h"
#include "tests/web/Wrk.h"
#include "tests/web/ZaehlRelais.h"

namespace {

constexpr int clients = 1000;
constexpr int sekunden = 20;
constexpr double gueltig = 2.0; // what the configuration keeps an answer

// The configuration the operator's manual gives, on the ports of this test and in nginx's own folder.
QString KonfigurationAusDemHandbuch(int nginxPort, int anzeigePort)
{
    QFile handbuch(QStringLiteral(RANGLISTE_BETRIEB_MD));
    if (!handbuch.open(QIODevice::ReadOnly))
        return {};
    const std::string text = handbuch.readAll().toStdString();
    std::smatch block;
    if (!std::regex_search(text, block, std::regex("```nginx\n([^`]*)```")))
        return {};
    QString konfiguration = QString::fromStdString(block[1].str());
    konfiguration.replace(QStringLiteral("/var/cache/nginx/rangliste"), QStringLiteral("%ORDNER%/cache/rangliste"));
    konfiguration.replace(QStringLiteral("listen 80;"),
                          QStringLiteral("listen 127.0.0.1:%1 backlog=2048;").arg(nginxPort));
    konfiguration.replace(QStringLiteral("127.0.0.1:8080"), QStringLiteral("127.0.0.1:%1").arg(anzeigePort));
    return konfiguration;
}

// What one of the paths served over the run: the body at each poll.
struct TBeobachtung
{
    double sekunden;
    QByteArray inhalt;
};

// How far what was seen through the proxy lagged behind the display: for each poll through it, the
// time since the display had replaced that body with another, 0 while the display still served it;
// and how many bodies the polls at the display never saw (one that was served for less than a poll).
struct TRueckstand
{
    double groesster = 0;
    std::size_t unbekannt = 0;
};

TRueckstand Rueckstand(const std::vector<TBeobachtung> &anzeige, const std::vector<TBeobachtung> &proxy)
{
    TRueckstand rueckstand;
    for (const TBeobachtung &p : proxy) {
        std::optional<std::size_t> letzte;
        for (std::size_t i = 0; i < anzeige.size(); ++i)
            if (anzeige[i].inhalt == p.inhalt)
                letzte = i;
        if (!letzte)
            ++rueckstand.unbekannt;
        else if (*letzte + 1 < anzeige.size() && anzeige[*letzte + 1].sekunden < p.sekunden)
            rueckstand.groesster = std::max(rueckstand.groesster, p.sekunden - anzeige[*letzte + 1].sekunden);
    }
    return rueckstand;
}

} // namespace

// A large event: the real window with its web view, nginx in front of it as the manual configures
// it, and wrk's thousand clients asking nginx for the page, the ranking and the page shown. A relay
// between nginx and the display counts what reaches the display.
class NginxDavor : public TFensterTest
{
};

TEST_F(NginxDavor, AThousandClientsReachTheDisplayAtMostOnceEveryTwoSecondsAPathAndSeeItsPagesInTime)
{
    const QString wrk = QStandardPaths::findExecutable(QStringLiteral("wrk"));
    ASSERT_FALSE(wrk.isEmpty()) << "wrk (Debian package wrk, scripts/install-deps)";
    const int anzeigePort = FreierPort();
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"),
                         "[Web]\nAdresse = 127.0.0.1\nPort = " + QByteArray::number(anzeigePort)
                             + "\nVerbindungenJeAdresse = 256\n");
    LegeEventAn(verzeichnis, Rangfolge(300));
    Oeffne();
    ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(WarteAufRangliste(*fenster, 1));

    TZaehlRelais relais(anzeigePort);
    const int nginxPort = FreierPort();
    const QString konfiguration = KonfigurationAusDemHandbuch(nginxPort, relais.Port());
    ASSERT_THAT(konfiguration.toStdString(), testing::HasSubstr("proxy_cache_lock on;"));
    TNginx nginx(konfiguration, nginxPort, 2);

    QTemporaryDir ordner;
    const QString skript = ordner.filePath(QStringLiteral("pfade.lua"));
    {
        QFile datei(skript);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(R"(
local pfade = {"/", "/rangliste.json", "/seite.json", "/rangliste.json", "/seite.json", "/rangliste.js"}
local i = 0
request = function()
  i = i + 1
  return wrk.format("GET", pfade[i % #pfade + 1])
end
)");
    }
    QProcess last;
    last.start(wrk,
               WrkArgumente(4, clients, sekunden, {"Accept-Encoding: gzip"},
                            QStringLiteral("http://127.0.0.1:%1/").arg(nginxPort), skript));
    ASSERT_TRUE(last.waitForStarted(5000));

    // Meanwhile the screen turns its page every second (and reads the ranking again after the
    // last), and a phone behind nginx and one at the display poll the page shown.
    std::vector<TBeobachtung> anzeige, proxy;
    QElapsedTimer uhr;
    uhr.start();
    qint64 naechsterTick = 1000;
    while (last.state() != QProcess::NotRunning && uhr.elapsed() < (sekunden + 15) * 1000) {
        if (uhr.elapsed() >= naechsterTick) {
            Tick();
            naechsterTick += 1000;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const THttpAntwort direkt = Frage(anzeigePort, "/seite.json");
        anzeige.push_back({relais.Sekunden(), direkt.koerper});
        const THttpAntwort durch = Frage(nginxPort, "/seite.json");
        if (durch.status == 200)
            proxy.push_back({relais.Sekunden(), durch.koerper});
        last.waitForFinished(50);
    }
    ASSERT_EQ(last.state(), QProcess::NotRunning) << "wrk ends after its " << sekunden << " s";
    const TWrkErgebnis ergebnis = LiesWrkBericht(last.readAllStandardOutput());
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QLatin1Char('\n')).toStdString();

    EXPECT_GT(ergebnis.anfragen, 10 * clients) << ergebnis.bericht.constData();
    EXPECT_EQ(ergebnis.fehler, 0) << ergebnis.bericht.constData() << nginx.Fehlerprotokoll().toStdString();

    std::map<QByteArray, std::vector<double>> jePfad;
    for (const TZaehlRelais::TAnfrage &anfrage : relais.Anfragen())
        jePfad[anfrage.ziel].push_back(anfrage.sekunden);
    EXPECT_THAT(jePfad, testing::Contains(testing::Key(QByteArray("/rangliste.json"))));
    for (const auto &[pfad, zeiten] : jePfad) {
        SCOPED_TRACE(pfad.constData());
        for (std::size_t i = 1; i < zeiten.size(); ++i)
            EXPECT_GE(zeiten[i] - zeiten[i - 1], gueltig - 0.05) << "request " << i << " of " << zeiten.size();
        EXPECT_LE(zeiten.size(), std::size_t(uhr.elapsed() / 1000 / gueltig) + 2);
    }

    ASSERT_GT(proxy.size(), std::size_t(sekunden));
    std::set<QByteArray> seiten;
    for (const TBeobachtung &b : proxy)
        seiten.insert(b.inhalt);
    EXPECT_GE(seiten.size(), std::size_t(sekunden / 4)) << "the phone behind nginx saw the pages turn";
    // An answer is kept two seconds, counted by nginx in whole seconds: up to one more.
    const TRueckstand rueckstand = Rueckstand(anzeige, proxy);
    EXPECT_LE(rueckstand.groesster, gueltig + 1 + 0.5);
    EXPECT_LE(rueckstand.unbekannt * 10, proxy.size()) << "bodies through nginx that the display never showed";
    std::cerr << "requests through nginx: " << ergebnis.anfragen << ", at the display: " << relais.Anfragen().size()
              << " (" << jePfad.size() << " paths); the phone behind nginx at most " << rueckstand.groesster
              << " s behind the display\n";
}
