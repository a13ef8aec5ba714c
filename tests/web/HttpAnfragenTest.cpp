/*
 * Tests the web server's handling of HTTP requests at the level of bytes, and the two parsing
 * rules NimmtGzip and PfadVon on their own. The fixture starts a server on a free local port with
 * a time limit of one second. Whole requests go through Sende, and Antworten then counts the
 * replies in the raw bytes, which shows whether a second request on the same connection was
 * answered. Troepfle instead sends a request byte by byte and measures how long the server puts up
 * with it.
 */
#include <chrono>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <gmock/gmock.h>

#include "tests/support/FreierPort.h"
#include "tests/web/HttpKlient.h"
#include "web/HttpRegeln.h"
#include "web/WebServer.h"

using namespace std::chrono_literals;

namespace {

// The number of answers in what came back, each its status line, headers and Content-Length bytes.
int Antworten(const QByteArray &roh)
{
    // Steps from one answer to the next: past the blank line and then past as many body bytes as
    // Content-Length names. With a length of 5, the next answer is looked for 9 bytes after the
    // head's end. The loop stops where no status line follows.
    int anzahl = 0;
    for (qsizetype anfang = 0; roh.mid(anfang).startsWith("HTTP/1."); ++anzahl) {
        const qsizetype ende = roh.indexOf("\r\n\r\n", anfang);
        // A head that was cut short still counts as an answer begun.
        if (ende < 0)
            return anzahl + 1;
        const QByteArray kopf = roh.mid(anfang, ende - anfang).toLower();
        const qsizetype laenge = kopf.indexOf("\r\ncontent-length:");
        // 17 is the length of the search text, line break and colon included, so the number starts
        // right after it. Without the header the body counts as empty.
        anfang = ende + 4
            + (laenge < 0 ? 0 : kopf.mid(laenge + 17, kopf.indexOf('\r', laenge + 2) - laenge - 17).trimmed().toInt());
    }
    return anzahl;
}

// A request whose line and headers take exactly this many bytes, the blank line included.
QByteArray KopfVonGroesse(std::size_t bytes)
{
    const QByteArray anfang = "GET /seite.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nX-Fuellung: ";
    const QByteArray ende = "\r\n\r\n";
    // The fixed parts take 78 bytes, so a head of 200000 gets 199922 letters of filling. Sizes
    // below 78 cannot be met.
    return anfang + QByteArray(qsizetype(bytes) - anfang.size() - ende.size(), 'a') + ende;
}

QByteArray KopfzeilenAnzahl(int anzahl)
{
    QByteArray anfrage = "GET /seite.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // Starts at 2 because Host and Connection are already two header lines: for 5 lines it adds
    // X-2, X-3 and X-4.
    for (int i = 2; i < anzahl; ++i)
        anfrage += "X-" + QByteArray::number(i) + ": 1\r\n";
    return anfrage + "\r\n";
}

} // namespace

// The web server on 127.0.0.1 with its first, empty stand, asked over a raw TCP socket as an
// attacker or a broken proxy would ask it.
class HttpAnfragen : public testing::Test
{
protected:
    static constexpr int zeitlimit = 1;
    // Must be declared before server, which is constructed from it; members are initialised in the
    // order of their declaration.
    TWebEinstellungen einstellungen = [] {
        TWebEinstellungen e;
        e.adresse = QStringLiteral("127.0.0.1");
        e.port = FreierPort();
        e.zeitlimit = zeitlimit;
        return e;
    }();
    TWebServer server{einstellungen};

    // The three seconds passed here are longer than the server's own limit of one, leaving it time
    // to close the connection itself.
    THttpAntwort Sende(const QByteArray &anfrage) const { return SendeRoh(einstellungen.port, anfrage, 3s); }
};

TEST_F(HttpAnfragen, ATableOfRawRequestsEachWithItsAnswerAndWhetherTheConnectionCloses)
{
    const QByteArray host = "Host: 127.0.0.1\r\n";
    // Appended to many cases as a second request on the same connection. It asks for the
    // connection to be closed, so a case that is answered twice ends as well.
    const QByteArray zweite = "GET /rangliste.json HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n";
    struct TFall
    {
        const char *was;
        QByteArray anfrage;
        int status;
        int antworten; // answers on the connection: a smuggled request is never answered
    };
    const TFall faelle[] = {
        {"a plain GET", "GET /seite.json HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 200, 1},
        {"two GETs on one connection, both answered", "GET /seite.json HTTP/1.1\r\n" + host + "\r\n" + zweite, 200, 2},
        {"HTTP/1.0 needs no Host", "GET /seite.json HTTP/1.0\r\n\r\n", 200, 1},
        {"HTTP/1.1 without Host", "GET /seite.json HTTP/1.1\r\nConnection: close\r\n\r\n", 400, 1},
        {"two Hosts", "GET /seite.json HTTP/1.1\r\n" + host + host + "\r\n" + zweite, 400, 1},
        {"the absolute form", "GET http://127.0.0.1/rangliste.json HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n",
         200, 1},
        {"the absolute form, scheme in capitals",
         "GET HTTP://localhost:8080/seite.json HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 200, 1},
        {"a body on GET", "GET /seite.json HTTP/1.1\r\n" + host + "Content-Length: 44\r\n\r\n" + zweite, 400, 1},
        {"a body on HEAD", "HEAD /seite.json HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nhallo", 400, 1},
        {"a chunked body on GET",
         "GET /seite.json HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + zweite, 400, 1},
        {"a length of zero is no body",
         "GET /seite.json HTTP/1.1\r\n" + host + "Content-Length: 0\r\nConnection: close\r\n\r\n", 200, 1},
        {"the same length twice",
         "GET /seite.json HTTP/1.1\r\n" + host + "Content-Length: 0\r\nContent-Length: 0\r\n\r\n" + zweite, 200, 2},
        {"two different lengths",
         "GET /seite.json HTTP/1.1\r\n" + host + "Content-Length: 0\r\nContent-Length: 44\r\n\r\n" + zweite, 400, 1},
        {"a length and a transfer coding",
         "GET /seite.json HTTP/1.1\r\n" + host + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"
             + zweite,
         400, 1},
        {"a length with white space before its colon",
         "GET /seite.json HTTP/1.1\r\n" + host + "Content-Length : 44\r\n\r\n" + zweite, 400, 1},
        {"an unknown transfer coding",
         "GET /seite.json HTTP/1.1\r\n" + host + "Transfer-Encoding: gzip\r\n\r\n" + zweite, 501, 1},
        {"another method, with a body", "POST /seite.json HTTP/1.1\r\n" + host + "Content-Length: 44\r\n\r\n" + zweite,
         405, 1},
        {"a head of exactly the limit", KopfVonGroesse(groessteAnfrage), 200, 1},
        {"one byte beyond it", KopfVonGroesse(groessteAnfrage + 1), 431, 1},
        {"far beyond it", KopfVonGroesse(200000), 431, 1},
        {"as many header lines as answered", KopfzeilenAnzahl(meisteKopfzeilen), 200, 1},
        {"one header line more", KopfzeilenAnzahl(meisteKopfzeilen + 1), 431, 1},
        {"a request line beyond the limit",
         "GET /seite.json?" + QByteArray(groessteAnfrage, 'a') + " HTTP/1.1\r\n" + host + "\r\n", 414, 1},
        {"as many query parameters as answered",
         "GET /seite.json?" + QByteArray("a&").repeated(meisteKopfzeilen).chopped(1) + " HTTP/1.1\r\n" + host
             + "Connection: close\r\n\r\n",
         200, 1},
        {"one parameter more",
         "GET /seite.json?" + QByteArray("a&").repeated(meisteKopfzeilen + 1).chopped(1) + " HTTP/1.1\r\n" + host
             + "\r\n",
         414, 1},
        {"a request line far beyond it", "GET /" + QByteArray(200000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", 414, 1},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        const THttpAntwort antwort = Sende(fall.anfrage);
        EXPECT_EQ(antwort.status, fall.status);
        EXPECT_EQ(Antworten(antwort.roh), fall.antworten) << antwort.roh.left(2000).constData();
        // The accepted cases end with Connection: close or use HTTP/1.0; the refused ones rely on
        // the server to close.
        EXPECT_TRUE(antwort.geschlossen) << "every case ends its connection";
        if (fall.status >= 400) {
            // After a refusal the server cannot tell where the next request begins, so it must
            // announce the close and read no further requests.
            EXPECT_EQ(antwort.Kopf("Connection"), "close");
        }
    }
    const THttpAntwort absolut = Sende("GET http://127.0.0.1/rangliste.json HTTP/1.1\r\n" + host
                                       + "Connection: close\r\n\r\n");
    EXPECT_EQ(absolut.Kopf("Content-Type"), "application/json");
    // The absolute form must lead to the same resource, not merely to some answer with status 200.
    EXPECT_EQ(absolut.koerper, Frage(einstellungen.port, "/rangliste.json").koerper);
}

TEST(AcceptEncoding, AnEntryForGzipDecidesByItsQValueElseTheOneForAnyCoding)
{
    // The order of entries does not matter: a gzip entry with q=0 refuses, whether "*" comes
    // before or after it. Any q above zero is enough, even 0.001, and a missing q accepts. Names
    // and the q itself are matched in any case, and other parameters such as level are passed
    // over.
    const std::pair<const char *, bool> faelle[] = {
        {"", false},
        {"gzip", true},
        {"GZip", true},
        {"x-gzip", true},
        {"br, gzip, deflate", true},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"gzip;Q=0", false},
        {"gzip;q=0.001", true},
        {"gzip;q=1", true},
        {"gzip ; level=1 ; q=0.5", true},
        {"*", true},
        {"*;q=0", false},
        {"gzip;q=0, *", false},
        {"*, gzip;q=0", false},
        {"*;q=0, gzip", true},
        {"br, *;q=0.1", true},
        {"identity", false},
        {"deflate, br", false},
    };
    for (const auto &[kopf, gzip] : faelle)
        EXPECT_EQ(NimmtGzip(kopf), gzip) << '"' << kopf << '"';
}

TEST(RequestTarget, ThePathOfTheOriginAndTheAbsoluteForm)
{
    EXPECT_EQ(PfadVon("/rangliste.json"), "/rangliste.json");
    EXPECT_EQ(PfadVon("http://127.0.0.1/rangliste.json"), "/rangliste.json");
    EXPECT_EQ(PfadVon("https://localhost:8080/seite"), "/seite");
    // An absolute target without a path means the root.
    EXPECT_EQ(PfadVon("http://127.0.0.1"), "/");
    EXPECT_EQ(PfadVon("*"), "*");
    EXPECT_EQ(PfadVon("/http://x/"), "/http://x/") << "only a target that begins with the scheme";
}

// Sends the bytes one at a time, one every schritt, until the server closes the connection or
// frist is up; how long the connection lasted and what came back.
struct TTropfen
{
    qint64 ms = -1; // -1: still open when the time was up
    QByteArray antwort;
};

// Repeats tropfen from its start when it is used up, so it must not be empty. A connection that
// cannot be made gives the same ms of -1 as one still open at the end.
TTropfen Troepfle(int port, const QByteArray &anfang, const QByteArray &tropfen, std::chrono::milliseconds schritt,
                  std::chrono::milliseconds frist)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    TTropfen ergebnis;
    if (!socket.waitForConnected(2000))
        return ergebnis;
    QElapsedTimer uhr;
    // Started only once connected, so the server's own clock may be slightly ahead; the lower
    // bounds in the test below allow 100 ms for that.
    uhr.start();
    socket.write(anfang);
    for (qsizetype i = 0; uhr.elapsed() < frist.count() && socket.state() == QAbstractSocket::ConnectedState; ++i) {
        socket.write(tropfen.mid(i % tropfen.size(), 1));
        // No event loop runs here, so the waiting calls are what moves the bytes.
        socket.waitForBytesWritten(int(schritt.count()));
        // Also serves as the pause between two bytes, and ends early when the server closes.
        socket.waitForDisconnected(int(schritt.count()));
        ergebnis.antwort += socket.readAll();
    }
    // Fetches what arrived with the close, after the last read in the loop.
    ergebnis.antwort += socket.readAll();
    if (socket.state() != QAbstractSocket::ConnectedState)
        ergebnis.ms = uhr.elapsed();
    return ergebnis;
}

TEST_F(HttpAnfragen, ARequestTrickledInIsCutOffAtTheTimeLimitAndABodyIsRefusedAtOnce)
{
    const int port = einstellungen.port;
    const auto limit = std::chrono::milliseconds(zeitlimit * 1000);
    // Each byte keeps libmicrohttpd's idle timeout from running out; the guard's limit ends it.
    const TTropfen kopf = Troepfle(port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n", "X-Langsam: aaaa\r\n", 100ms, 5s);
    EXPECT_GE(kopf.ms, limit.count() - 100);
    EXPECT_LE(kopf.ms, limit.count() + 1000) << "cut off soon after the time limit";
    EXPECT_TRUE(kopf.antwort.isEmpty()) << "nothing of it was answered";

    struct TFall
    {
        const char *was;
        QByteArray anfang;
        int status;
    };
    // Each head is complete and announces a body that, at one byte every 100 ms, would take far
    // longer than the time limit. The answer must therefore come from the head alone.
    const TFall koerper[] = {
        {"a length", "GET /seite.json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n", 400},
        {"chunked", "GET /seite.json HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n1000\r\n", 400},
        {"another method", "POST /seite.json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n", 405},
    };
    for (const TFall &fall : koerper) {
        SCOPED_TRACE(fall.was);
        const TTropfen t = Troepfle(port, fall.anfang, "a", 100ms, 5s);
        // Needed beside the next check, which -1, a connection still open, would pass.
        EXPECT_GE(t.ms, 0) << "the connection is closed";
        EXPECT_LT(t.ms, limit.count()) << "within the time limit";
        EXPECT_TRUE(t.antwort.startsWith("HTTP/1.1 " + QByteArray::number(fall.status))) << t.antwort.constData();
    }

    // A connection opened and left silent ends at the time limit as well; the server answers on.
    QTcpSocket still;
    still.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(still.waitForConnected(2000));
    QElapsedTimer uhr;
    uhr.start();
    // Nothing is sent at all here. The wait is two seconds longer than the limit, so a slow close
    // still counts, while the next check rules out one that comes too early.
    EXPECT_TRUE(still.waitForDisconnected(int(limit.count()) + 2000));
    EXPECT_GE(uhr.elapsed(), limit.count() - 100);
    EXPECT_EQ(Frage(port, "/seite.json").status, 200);
}
