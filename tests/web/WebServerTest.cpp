#include "web/WebServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include "tests/support/FirebirdServer.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/TestRangliste.h"

using testing::HasSubstr;

// The server on 127.0.0.1 with a snapshot built here, asked over real HTTP: no window, no database.
class WebServer : public testing::Test
{
protected:
    int port = FreierPort();
    std::unique_ptr<TWebServer> server;
    std::shared_ptr<const TWebStand> stand;

    void Starte(int zeilen)
    {
        TWebEinstellungen einstellungen;
        einstellungen.adresse = QStringLiteral("127.0.0.1");
        einstellungen.port = port;
        server = std::make_unique<TWebServer>(einstellungen);
        TWebRangliste eingabe;
        eingabe.rangliste = TestRangliste(zeilen);
        eingabe.titel = QStringList{"Res.", "Name", "Vorname", "Jg.", "AK.", "Ort", "Verein"};
        eingabe.rangTitel = QStringLiteral("Rang");
        eingabe.sprache = QStringLiteral("de");
        stand = BaueStand(BaueRanglistenDaten(eingabe, 1), {1, 2, 3}, 1, 30);
        server->Veroeffentliche(stand);
    }

    THttpAntwort Hole(const QByteArray &pfad, const QList<QByteArray> &koepfe = {}) const
    {
        return Frage(port, pfad, koepfe);
    }
};

TEST_F(WebServer, ServesTheSnapshotItWasHandedByteForByte)
{
    Starte(5);
    const THttpAntwort rangliste = Hole("/rangliste.json");
    ASSERT_EQ(rangliste.status, 200);
    EXPECT_EQ(rangliste.koerper, stand->rangliste->anfang + stand->ranglisteEnde.roh);
    EXPECT_EQ(rangliste.Kopf("ETag"), stand->etag);
    const THttpAntwort seite = Hole("/seite.json");
    ASSERT_EQ(seite.status, 200);
    EXPECT_EQ(seite.koerper, stand->seite.roh);
    EXPECT_EQ(QJsonDocument::fromJson(rangliste.koerper).object()[u"zeilen"].toArray().size(), 5);
}

TEST_F(WebServer, GzipWhereTheClientTakesItAndTheSameText)
{
    Starte(40);
    for (const QByteArray pfad : {"/rangliste.json", "/seite.json", "/", "/rangliste.js"}) {
        const THttpAntwort roh = Hole(pfad);
        const THttpAntwort gepackt = Hole(pfad, {"Accept-Encoding: br, gzip, deflate"});
        ASSERT_EQ(roh.status, 200) << pfad.constData();
        EXPECT_EQ(roh.Kopf("Content-Encoding"), "");
        EXPECT_EQ(gepackt.Kopf("Content-Encoding"), "gzip") << pfad.constData();
        EXPECT_EQ(gepackt.Kopf("Vary"), "Accept-Encoding");
        EXPECT_EQ(Entpacke(gepackt.koerper), roh.koerper) << pfad.constData();
        EXPECT_EQ(Hole(pfad, {"Accept-Encoding: gzip;q=0, identity"}).koerper, roh.koerper);
    }
    EXPECT_EQ(QJsonDocument::fromJson(Entpacke(Hole("/rangliste.json", {"Accept-Encoding: gzip"}).koerper))
                  .object()[u"zeilen"]
                  .toArray()
                  .size(),
              40);
}

TEST_F(WebServer, AcceptEncodingDecidesWhetherTheAnswerIsCompressed)
{
    Starte(3);
    struct TFall
    {
        QByteArray kopf;
        bool gzip;
    };
    const TFall faelle[] = {
        {"", false},
        {"Accept-Encoding: gzip", true},
        {"Accept-Encoding: GZIP", true},
        {"Accept-Encoding: x-gzip", true},
        {"Accept-Encoding: deflate, br", false},
        {"Accept-Encoding: identity", false},
        {"Accept-Encoding: gzip;q=0.5", true},
        {"Accept-Encoding: gzip; q=0", false},
        {"Accept-Encoding: gzip;q=0.0, deflate", false},
        {"Accept-Encoding: br;q=1, gzip;q=0.1", true},
        {"Accept-Encoding: *", true},
        {"Accept-Encoding: *;q=0", false},
        {"Accept-Encoding: gzip;q=0, *", false},
    };
    const QByteArray roh = Hole("/rangliste.json").koerper;
    for (const TFall &fall : faelle) {
        const THttpAntwort antwort = Hole("/rangliste.json",
                                          fall.kopf.isEmpty() ? QList<QByteArray>{} : QList{fall.kopf});
        ASSERT_EQ(antwort.status, 200) << fall.kopf.constData();
        EXPECT_EQ(antwort.Kopf("Content-Encoding"), fall.gzip ? "gzip" : "") << fall.kopf.constData();
        EXPECT_EQ(fall.gzip ? Entpacke(antwort.koerper) : antwort.koerper, roh) << fall.kopf.constData();
    }
}

TEST_F(WebServer, IfNoneMatchWithTheEntityTagIsAnswered304WithoutABody)
{
    Starte(3);
    for (const QByteArray pfad : {"/rangliste.json", "/"}) {
        const THttpAntwort erste = Hole(pfad);
        const QByteArray etag = erste.Kopf("ETag");
        ASSERT_FALSE(etag.isEmpty()) << pfad.constData();
        struct TFall
        {
            QByteArray tag;
            int status;
        };
        const TFall faelle[] = {
            {etag, 304}, {"W/" + etag, 304}, {"\"alt\", " + etag, 304},
            {"*", 304},  {"\"alt\"", 200},   {etag.chopped(2) + '"', 200},
        };
        for (const TFall &fall : faelle) {
            const THttpAntwort antwort = Hole(pfad, {"If-None-Match: " + fall.tag});
            EXPECT_EQ(antwort.status, fall.status) << pfad.constData() << " " << fall.tag.constData();
            EXPECT_EQ(antwort.Kopf("ETag"), etag);
            EXPECT_EQ(antwort.koerper.isEmpty(), fall.status == 304);
        }
    }
}

TEST_F(WebServer, OnlyTheViewsPathsAndMethodsAreServedNeverAFile)
{
    Starte(3);
    struct TFall
    {
        QByteArray methode;
        QByteArray pfad;
        int status;
    };
    const TFall faelle[] = {
        {"GET", "/", 200},
        {"GET", "/seite", 200},
        {"GET", "/rangliste.json?x=1", 200},
        {"GET", "/rangliste.css", 200},
        {"POST", "/", 405},
        {"PUT", "/rangliste.json", 405},
        {"DELETE", "/seite.json", 405},
        {"OPTIONS", "*", 405},
        {"GET", "/FCONFIG.DAT", 404},
        {"GET", "/../FCONFIG.DAT", 404},
        {"GET", "/%2e%2e/FCONFIG.DAT", 404},
        {"GET", "/fs.fdb", 404},
        {"GET", "/Rangliste.ini", 404},
        {"GET", "//etc/passwd", 404},
        {"GET", "/rangliste.html", 404},
        {"GET", "/web/rangliste.html", 404},
        {"GET", "/index.html", 404},
    };
    for (const TFall &fall : faelle) {
        const THttpAntwort antwort = Frage(port, fall.pfad, {}, fall.methode);
        EXPECT_EQ(antwort.status, fall.status) << fall.methode.constData() << " " << fall.pfad.constData();
        EXPECT_EQ(antwort.Kopf("X-Content-Type-Options"), "nosniff");
        if (fall.status == 405) {
            EXPECT_EQ(antwort.Kopf("Allow"), "GET, HEAD");
        }
    }
    const THttpAntwort seite = Hole("/");
    EXPECT_THAT(seite.Kopf("Content-Security-Policy").toStdString(), HasSubstr("script-src 'self'"));
    EXPECT_THAT(seite.Kopf("Content-Security-Policy").toStdString(), HasSubstr("default-src 'none'"));
    EXPECT_EQ(seite.Kopf("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(Hole("/rangliste.json").Kopf("Content-Type"), "application/json");

    const THttpAntwort kopf = Frage(port, "/rangliste.json", {}, "HEAD");
    EXPECT_EQ(kopf.status, 200);
    EXPECT_TRUE(kopf.koerper.isEmpty());
    EXPECT_EQ(kopf.Kopf("Content-Length").toInt(), Hole("/rangliste.json").koerper.size());
}

TEST_F(WebServer, ARequestLineOrHeaderFarTooLongIsRefusedAndTheServerGoesOn)
{
    Starte(3);
    EXPECT_EQ(SendeRoh(port, "GET /" + QByteArray(200000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n").status, 414);
    EXPECT_EQ(SendeRoh(port, "GET / HTTP/1.1\r\nHost: x\r\nX-Lang: " + QByteArray(200000, 'a') + "\r\n\r\n").status,
              431);
    EXPECT_EQ(Hole("/rangliste.json").status, 200);
}
