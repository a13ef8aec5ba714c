#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include "tests/support/FirebirdServer.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/TestRangliste.h"
#include "web/WebAnsicht.h"

// The publisher without a window: rankings handed over as a reader hands them, served over HTTP.
class WebVeroeffentlichung : public testing::Test
{
protected:
    int port = FreierPort();
    QStringList meldungen;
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
        while (ansicht->VeroeffentlichteRangliste() < nr && uhr.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return ansicht->VeroeffentlichteRangliste() >= nr;
    }

    QJsonObject Rangliste() const { return QJsonDocument::fromJson(Frage(port, "/rangliste.json").koerper).object(); }
};

TEST_F(WebVeroeffentlichung, BeforeTheFirstRankingAnEmptyOneIsServed)
{
    EXPECT_EQ(ansicht->VeroeffentlichteRangliste(), 0);
    const QJsonObject leer = Rangliste();
    EXPECT_EQ(leer[u"anzahl"].toInt(), 0);
    EXPECT_TRUE(leer[u"zeilen"].toArray().isEmpty());
}

TEST_F(WebVeroeffentlichung, RankingsHandedOverWhileOneIsBuiltAreReplacedByTheLatest)
{
    // The builder is busy with the large one while the others come; each replaces the one waiting.
    EXPECT_EQ(ansicht->NeueRangliste(Eingabe(200000)), 1);
    for (int zeilen = 2; zeilen <= 5; ++zeilen)
        EXPECT_EQ(ansicht->NeueRangliste(Eingabe(zeilen)), zeilen);
    ASSERT_TRUE(WarteAuf(5));
    const QJsonObject daten = Rangliste();
    EXPECT_EQ(daten[u"anzahl"].toInt(), 5) << "the latest read is served";
    EXPECT_LT(daten[u"version"].toInt(), 5) << "the ones it replaced were never built";
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
}

TEST_F(WebVeroeffentlichung, GoingWhileALargeRankingIsBuiltStopsTheBuilder)
{
    ansicht->NeueRangliste(Eingabe(300000));
    ansicht.reset(); // the builder stops at its next block of rows; nothing reaches a publisher gone
    QCoreApplication::processEvents();
    EXPECT_TRUE(meldungen.isEmpty());
}
