/*
 * Checks what the server answers over HTTP: bodies, status codes, headers, compression, entity
 * tags and deltas between versions. A test calls Starte first, which creates the server and
 * publishes version 1; Veroeffentliche can then add further versions. The ranking goes through the
 * fixture's history to become numbered content, is joined with a page to form a snapshot, and is
 * handed to the server. The fixture keeps that snapshot too, so that answers fetched through Hole
 * can be compared with the very bytes and tags the server was given.
 */
#include "web/WebServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include "tests/support/FreierPort.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/TestRangliste.h"

using testing::HasSubstr;

// The server on 127.0.0.1 with a snapshot built here, asked over real HTTP: no window, no database.
class WebServer : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so each one asks for its own port.
    int port = FreierPort();
    std::unique_ptr<TWebServer> server;
    // The snapshot handed over last; expected bodies and tags are read from it, so it has to be
    // replaced together with the one being served.
    std::shared_ptr<const TWebStand> stand;

    // Has to outlive the single Veroeffentliche call: it numbers the versions and knows the
    // earlier rows that a delta is built from.
    TWebVerlauf verlauf;

    // Has to run before the first request, since server is null until then. The ranking published
    // here is version 1.
    void Starte(int zeilen)
    {
        TWebEinstellungen einstellungen;
        einstellungen.adresse = QStringLiteral("127.0.0.1");
        einstellungen.port = port;
        server = std::make_unique<TWebServer>(einstellungen);
        Veroeffentliche(TestRangliste(zeilen));
    }

    // The next version, served from now on.
    void Veroeffentliche(TRangliste rangliste)
    {
        TWebRangliste eingabe;
        eingabe.rangliste = std::move(rangliste);
        // Seven titles, one for each of the seven values in a test row.
        eingabe.titel = QStringList{"Res.", "Name", "Vorname", "Jg.", "AK.", "Ort", "Verein"};
        eingabe.rangTitel = QStringLiteral("Rang");
        eingabe.sprache = QStringLiteral("de");
        TWebSeite seite;
        seite.raenge = {1, 2, 3};
        seite.rollenBis = 30;
        // Baue returns null when the content equals that of the last version, so a test that
        // publishes twice has to pass a ranking that differs.
        stand = BaueStand(verlauf.Baue(eingabe), seite);
        server->Veroeffentliche(stand);
    }

    // Each entry of koepfe is a complete header line such as "Accept-Encoding: gzip". Without one
    // the answer is expected uncompressed, so its body can be compared directly.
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
    // No Accept-Encoding was sent, so the body has to be the raw form and not the gzip one held
    // beside it.
    EXPECT_EQ(rangliste.koerper, stand->inhalt->ganz.roh);
    EXPECT_EQ(rangliste.Kopf("ETag"), stand->inhalt->etag);
    const THttpAntwort seite = Hole("/seite.json");
    ASSERT_EQ(seite.status, 200);
    EXPECT_EQ(seite.koerper, stand->seite.roh);
    EXPECT_EQ(seite.Kopf("ETag"), "") << "it changes with every page turn";
    EXPECT_EQ(QJsonDocument::fromJson(rangliste.koerper).object()[u"zeilen"].toArray().size(), 5);
}

TEST_F(WebServer, GzipWhereTheClientTakesItAndTheSameText)
{
    Starte(40);
    // Two JSON answers and two parts of the page itself, so both kinds of content go through the
    // same negotiation.
    for (const QByteArray pfad : {"/rangliste.json", "/seite.json", "/", "/rangliste.js"}) {
        const THttpAntwort roh = Hole(pfad);
        const THttpAntwort gepackt = Hole(pfad, {"Accept-Encoding: br, gzip, deflate"});
        ASSERT_EQ(roh.status, 200) << pfad.constData();
        EXPECT_EQ(roh.Kopf("Content-Encoding"), "");
        EXPECT_EQ(gepackt.Kopf("Content-Encoding"), "gzip") << pfad.constData();
        // A cache must keep the packed and the plain answer apart, which is what Vary tells it.
        EXPECT_EQ(gepackt.Kopf("Vary"), "Accept-Encoding");
        EXPECT_EQ(Entpacke(gepackt.koerper), roh.koerper) << pfad.constData();
        // A quality of 0 means "not acceptable": gzip is named here and still must not be used.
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
    // Names are compared without regard to case, and x-gzip counts as gzip. Only a quality of zero
    // refuses, so "gzip;q=0.1" still gives gzip even though br has the higher value. A "*" covers
    // gzip unless gzip is named itself: "gzip;q=0, *" stays plain because the explicit entry wins.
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
        // The empty case sends no header line at all, which differs from sending one with an empty
        // value.
        const THttpAntwort antwort = Hole("/rangliste.json",
                                          fall.kopf.isEmpty() ? QList<QByteArray>{} : QList{fall.kopf});
        ASSERT_EQ(antwort.status, 200) << fall.kopf.constData();
        EXPECT_EQ(antwort.Kopf("Content-Encoding"), fall.gzip ? "gzip" : "") << fall.kopf.constData();
        // Whatever the encoding, the text after unpacking has to be the same as that of the plain
        // request.
        EXPECT_EQ(fall.gzip ? Entpacke(antwort.koerper) : antwort.koerper, roh) << fall.kopf.constData();
    }
}

TEST_F(WebServer, IfNoneMatchWithTheEntityTagIsAnswered304WithoutABody)
{
    Starte(3);
    // One answer that changes with the ranking and one that is the page itself; both carry a tag.
    for (const QByteArray pfad : {"/rangliste.json", "/"}) {
        const THttpAntwort erste = Hole(pfad);
        const QByteArray etag = erste.Kopf("ETag");
        ASSERT_FALSE(etag.isEmpty()) << pfad.constData();
        struct TFall
        {
            QByteArray tag;
            int status;
        };
        // Weak tags, lists and "*" match too. The last case drops the final character and the
        // closing quote, then puts the quote back: a tag ending in .1" becomes one ending in ."
        // and must not match, so comparing prefixes would fail here.
        const TFall faelle[] = {
            {etag, 304}, {"W/" + etag, 304}, {"\"alt\", " + etag, 304},
            {"*", 304},  {"\"alt\"", 200},   {etag.chopped(2) + '"', 200},
        };
        for (const TFall &fall : faelle) {
            const THttpAntwort antwort = Hole(pfad, {"If-None-Match: " + fall.tag});
            EXPECT_EQ(antwort.status, fall.status) << pfad.constData() << " " << fall.tag.constData();
            // The tag is sent with the 304 as well as with the 200, so the client can go on using
            // it.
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
    // A query string does not change which path is served. "OPTIONS *" expects 405 although "*" is
    // no served path, so the method is judged before the path. The 404 cases cover parent
    // directories, plain and percent-encoded, a doubled slash, and file names close to the served
    // ones.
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
        // Calls Frage directly because Hole has no parameter for the method.
        const THttpAntwort antwort = Frage(port, fall.pfad, {}, fall.methode);
        EXPECT_EQ(antwort.status, fall.status) << fall.methode.constData() << " " << fall.pfad.constData();
        // Expected on refusals too, not just on answers with content.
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

    // HEAD has to announce the length of the body GET would send while sending none; both requests
    // go without Accept-Encoding, so both lengths mean the plain form.
    const THttpAntwort kopf = Frage(port, "/rangliste.json", {}, "HEAD");
    EXPECT_EQ(kopf.status, 200);
    EXPECT_TRUE(kopf.koerper.isEmpty());
    EXPECT_EQ(kopf.Kopf("Content-Length").toInt(), Hole("/rangliste.json").koerper.size());
}

TEST_F(WebServer, ARequestLineOrHeaderFarTooLongIsRefusedAndTheServerGoesOn)
{
    Starte(3);
    // Sent raw, so that the oversized request reaches the server exactly as written. A long
    // request line gives 414, a long header field 431.
    EXPECT_EQ(SendeRoh(port, "GET /" + QByteArray(200000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n").status, 414);
    EXPECT_EQ(SendeRoh(port, "GET / HTTP/1.1\r\nHost: x\r\nX-Lang: " + QByteArray(200000, 'a') + "\r\n\r\n").status,
              431);
    // A normal request afterwards shows that the two refusals left the server able to answer.
    EXPECT_EQ(Hole("/rangliste.json").status, 200);
}

TEST_F(WebServer, APageThatNamesAVersionOfThisRunGetsWhatChangedSinceElseTheWhole)
{
    Starte(50);
    const QByteArray lauf = LaufKennung();
    // The same 50 rows that Starte published as version 1, so the row inserted below is the sole
    // difference.
    std::vector<QStringList> zeilen = TestZeilen(50);
    zeilen.insert(zeilen.begin() + 10, QStringList{"995", "Neu", "Anna", "1990", "E", "Thun", "SG Thun"});
    Veroeffentliche(TestRangliste(zeilen));
    ASSERT_EQ(stand->inhalt->version, 2);
    struct TFall
    {
        QByteArray von;
        const char *antwort; // "ganz", or the version the changes are from
    };
    // The value is the run's identity, a dot and a version. Version 1 gets the delta and version
    // 2, the current one, a delta that keeps everything. A version not yet reached, version 0,
    // text that is no number, a missing version, another run or another parameter name all fall
    // back to the whole ranking.
    const TFall faelle[] = {
        {"", "ganz"},
        {"?von=" + lauf + ".1", "1"},
        {"?von=" + lauf + ".2", "2"},
        {"?von=" + lauf + ".3", "ganz"},
        {"?von=" + lauf + ".0", "ganz"},
        {"?von=" + lauf + ".x", "ganz"},
        {"?von=" + lauf, "ganz"},
        {"?von=0000000000000000.1", "ganz"},
        {"?von=", "ganz"},
        {"?andere=" + lauf + ".1", "ganz"},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.von.constData());
        const THttpAntwort antwort = Hole("/rangliste.json" + fall.von, {"Accept-Encoding: gzip"});
        ASSERT_EQ(antwort.status, 200);
        // A delta carries the tag of the current version, the same as the whole does.
        EXPECT_EQ(antwort.Kopf("ETag"), stand->inhalt->etag);
        const QJsonObject json = QJsonDocument::fromJson(Entpacke(antwort.koerper)).object();
        EXPECT_EQ(json[u"version"].toInt(), 2);
        EXPECT_EQ(json[u"lauf"].toString().toLatin1(), lauf);
        EXPECT_EQ(json[u"anzahl"].toInt(), 51);
        // The view compares the characters; == on two char pointers would compare addresses.
        if (QByteArrayView(fall.antwort) == "ganz") {
            EXPECT_FALSE(json.contains(u"aenderungen"));
            EXPECT_EQ(json[u"zeilen"].toArray().size(), 51);
        } else {
            EXPECT_EQ(json[u"von"].toInt(), QByteArray(fall.antwort).toInt());
            EXPECT_TRUE(json[u"aenderungen"].isArray());
            EXPECT_FALSE(json.contains(u"zeilen"));
        }
    }
    const QJsonArray seit1 =
        QJsonDocument::fromJson(Hole("/rangliste.json?von=" + lauf + ".1").koerper).object()[u"aenderungen"].toArray();
    // Ten rows kept, one new, forty kept: 10 + 1 + 40 = 51, the row count of version 2.
    EXPECT_EQ(QJsonDocument(seit1).toJson(QJsonDocument::Compact),
              R"([{"behalte":10},{"neu":[["995","Neu","Anna","1990","E","Thun","SG Thun"]]},{"behalte":40}])");
    const QJsonArray seit2 =
        QJsonDocument::fromJson(Hole("/rangliste.json?von=" + lauf + ".2").koerper).object()[u"aenderungen"].toArray();
    // Asked from its own version, the delta is a single step that keeps all 51 rows.
    EXPECT_EQ(QJsonDocument(seit2).toJson(QJsonDocument::Compact), R"([{"behalte":51}])");
    // A matching tag takes precedence over the von parameter, so not even the short delta is sent.
    EXPECT_EQ(Hole("/rangliste.json?von=" + lauf + ".2", {"If-None-Match: " + stand->inhalt->etag}).status, 304);
}
