/*
 * Drives the publisher as its callers do and reads the outcome back over HTTP. NeueRangliste
 * returns a running number at once while the ranking is built in the background, so a test calls
 * WarteAuf with that number before it looks at the rows. The running number counts rankings handed
 * over, the version in the JSON counts changed content, and the tests depend on the two drifting
 * apart. Page, rank limit and failed reads go into the small part and are checked without waiting.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include "tests/support/FreierPort.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/TestRangliste.h"
#include "web/WebAnsicht.h"

// The publisher without a window: rankings handed over as a reader hands them, served over HTTP.
class WebVeroeffentlichung : public testing::Test
{
protected:
    int port = FreierPort();
    QStringList meldungen;
    // Members are initialised in the order declared, so port and meldungen exist when the
    // constructor's arguments use them. They are destroyed in reverse, so the publisher goes
    // before the list its callback writes to.
    std::unique_ptr<TWebAnsicht> ansicht = std::make_unique<TWebAnsicht>(
        [this] {
            TWebEinstellungen einstellungen;
            einstellungen.adresse = QStringLiteral("127.0.0.1");
            einstellungen.port = port;
            return einstellungen;
        }(),
        [this](const QString &meldung) { meldungen.append(meldung); });

    static TWebRangliste Eingabe(int zeilen)
    {
        TWebRangliste eingabe;
        eingabe.rangliste = TestRangliste(zeilen);
        // One title for each of the seven columns; their text does not matter to these tests.
        eingabe.titel = QStringList(7, QStringLiteral("Titel"));
        eingabe.rangTitel = QStringLiteral("Rang");
        eingabe.sprache = QStringLiteral("de");
        eingabe.zeit = QDateTime::currentDateTime();
        return eingabe;
    }

    // Runs the event loop until the ranking handed over nr-th is served, ten seconds at most.
    bool WarteAuf(qint64 nr) const
    {
        QElapsedTimer uhr;
        uhr.start();
        // Tests for "at least nr", because rankings replaced while waiting are skipped and the
        // number can jump.
        while (ansicht->VeroeffentlichteRangliste() < nr && uhr.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return ansicht->VeroeffentlichteRangliste() >= nr;
    }

    // Both fetch the plain form anew on each call, so a test sees the state at that moment.
    QJsonObject Rangliste() const { return QJsonDocument::fromJson(Frage(port, "/rangliste.json").koerper).object(); }
    QJsonObject Seite() const { return QJsonDocument::fromJson(Frage(port, "/seite.json").koerper).object(); }
};

TEST_F(WebVeroeffentlichung, BeforeTheFirstRankingAnEmptyOneIsServed)
{
    // 0 means that no ranking handed over has been served yet; the numbers start at 1.
    EXPECT_EQ(ansicht->VeroeffentlichteRangliste(), 0);
    const QJsonObject leer = Rangliste();
    EXPECT_EQ(leer[u"anzahl"].toInt(), 0);
    EXPECT_TRUE(leer[u"zeilen"].toArray().isEmpty());
}

TEST_F(WebVeroeffentlichung, RankingsHandedOverWhileOneIsBuiltAreReplacedByTheLatest)
{
    // The builder is busy with the large one while the others come; each replaces the one waiting.
    EXPECT_EQ(ansicht->NeueRangliste(Eingabe(200000)), 1);
    // The row count doubles as the expected number: the ranking with 2 rows is the second handed
    // over, the one with 5 rows the fifth.
    for (int zeilen = 2; zeilen <= 5; ++zeilen)
        EXPECT_EQ(ansicht->NeueRangliste(Eingabe(zeilen)), zeilen);
    ASSERT_TRUE(WarteAuf(5));
    const QJsonObject daten = Rangliste();
    EXPECT_EQ(daten[u"anzahl"].toInt(), 5) << "the latest read is served";
    // If all four wait behind the large one, only two are built and the version is 2. The bound of
    // 5 leaves room for the builder taking up one of them in between.
    EXPECT_LT(daten[u"version"].toInt(), 5) << "the ones it replaced were never built";
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
}

TEST_F(WebVeroeffentlichung, GoingWhileALargeRankingIsBuiltStopsTheBuilder)
{
    ansicht->NeueRangliste(Eingabe(300000));
    ansicht.reset(); // the builder stops at its next block of rows; nothing reaches a publisher gone
    // Handles what is still queued, so that a late delivery to the destroyed publisher would show
    // up here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(WebVeroeffentlichung, TheSameRankingReadAgainKeepsItsVersionAndMovesItsTime)
{
    TWebRangliste erste = Eingabe(30);
    erste.zeit = QDateTime(QDate(2026, 12, 18), QTime(14, 0, 0));
    ansicht->NeueRangliste(erste);
    ASSERT_TRUE(WarteAuf(1));
    const QByteArray etag = Frage(port, "/rangliste.json").Kopf("ETag");
    TWebRangliste wieder = Eingabe(30);
    // Same rows, thirty seconds later: the time is the one thing that differs.
    wieder.zeit = erste.zeit.addSecs(30);
    ansicht->NeueRangliste(wieder);
    // The second ranking counts as served although its content made no new version, so waiting for
    // its number still ends.
    ASSERT_TRUE(WarteAuf(2));
    // The tag from before still matches, so a page does not load the unchanged rows again.
    EXPECT_EQ(Frage(port, "/rangliste.json", {"If-None-Match: " + etag}).status, 304);
    const QJsonObject seite = Seite();
    EXPECT_EQ(seite[u"version"].toInt(), 1);
    EXPECT_EQ(seite[u"zeit"].toString().toLatin1(), IsoZeit(wieder.zeit));
}

TEST_F(WebVeroeffentlichung, FailedReadsAreNamedFromTheFirstUntilAReadSucceeds)
{
    ansicht->NeueRangliste(Eingabe(3));
    ASSERT_TRUE(WarteAuf(1));
    EXPECT_TRUE(Seite()[u"fehlerSeit"].isNull());
    const QDateTime erster(QDate(2026, 12, 18), QTime(14, 5, 0));
    ansicht->LesenFehlgeschlagen(erster);
    // The later failure must not move the time: the page is to show since when reading has failed.
    ansicht->LesenFehlgeschlagen(erster.addSecs(30));
    EXPECT_EQ(Seite()[u"fehlerSeit"].toString().toLatin1(), IsoZeit(erster));
    EXPECT_EQ(Rangliste()[u"anzahl"].toInt(), 3) << "the last ranking read stays";
    ansicht->NeueRangliste(Eingabe(4));
    // Asked before WarteAuf(2): the successful read itself clears the failure, without waiting for
    // its ranking to be served.
    EXPECT_TRUE(Seite()[u"fehlerSeit"].isNull());
    ASSERT_TRUE(WarteAuf(2));
    EXPECT_EQ(Rangliste()[u"anzahl"].toInt(), 4);
}

TEST_F(WebVeroeffentlichung, TheRankLimitAndThePageShownGoToTheSmallPart)
{
    ansicht->NeueRangliste(Eingabe(30));
    ASSERT_TRUE(WarteAuf(1));
    EXPECT_TRUE(Seite()[u"rollenBis"].isNull()) << "not known before the screen says it";
    ansicht->SetzeRollenBis(25);
    // Takes effect without a new ranking and without WarteAuf, so the requests follow directly.
    ansicht->NeueSeite({23, 24, 25});
    const QJsonObject seite = Seite();
    EXPECT_EQ(seite[u"rollenBis"].toInt(), 25);
    EXPECT_EQ(seite[u"seite"].toObject()[u"raenge"].toArray(), QJsonArray({23, 24, 25}));
    ansicht->NeueSeite({});
    // Compares the whole object, which also shows that von and bis are gone once no page is shown.
    EXPECT_EQ(Seite()[u"seite"].toObject(), QJsonObject({{"raenge", QJsonArray()}}));
}
