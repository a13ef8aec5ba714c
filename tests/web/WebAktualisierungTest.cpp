#include <algorithm>
#include <chrono>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>

#include <gmock/gmock.h>

#include "results/LeseTakt.h"
#include "results/RanglistenAbfrage.h"
#include "tests/support/Ereignisschleife.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/WebFenster.h"
#include "tools/EventDatenbank.h"
#include "web/WebAnsicht.h"

using namespace std::chrono_literals;

namespace {

// What the screen shows, all of it that a read of the web view's own could change.
struct TBildschirm
{
    QStringList raenge;
    std::pair<int, int> zeilen;
    QString anzahl;
    int modellZeilen = 0;
    QString ersterName;
    bool operator==(const TBildschirm &) const = default;
};

void PrintTo(const TBildschirm &b, std::ostream *os)
{
    *os << b.raenge.join(u' ').toStdString() << " rows " << b.zeilen.first << "-" << b.zeilen.second << " of "
        << b.anzahl.toStdString() << " (" << b.modellZeilen << ") first " << b.ersterName.toStdString();
}

} // namespace

// The real window with its web view on 127.0.0.1, and the web view's own reads driven tick by tick.
class WebAktualisierung : public TFensterTest
{
protected:
    int port = FreierPort();

    void OeffneMit(int schuetzen, const QByteArray &web = {})
    {
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"),
                             "[Web]\nAdresse = 127.0.0.1\nPort = " + QByteArray::number(port) + "\n" + web);
        if (!QFile::exists(verzeichnis.Pfad(QStringLiteral("fs.fdb"))))
            LegeEventAn(verzeichnis, Rangfolge(schuetzen));
        Oeffne();
        ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QLatin1Char('\n')).toStdString();
        ASSERT_NE(fenster->WebAnsicht(), nullptr);
        ASSERT_TRUE(WarteAufRangliste(*fenster, 1));
    }

    TLeseTakt *Takt() const { return fenster->findChild<TLeseTakt *>(QStringLiteral("WebAktualisierung")); }

    // A tick of the web view's cadence, and its read answered.
    void WebTick()
    {
        TLeseTakt *takt = Takt();
        ASSERT_NE(takt, nullptr);
        takt->TimerLeseTaktTimer();
        WarteAufDatenbank();
    }

    TBildschirm Bildschirm() const
    {
        const QAbstractItemModel *modell = Gitter()->model();
        return {RangSpalte(), SichtbareZeilen(), Feld("AnzahlRecords")->text(), modell->rowCount(),
                modell->index(0, kolonne_name).data().toString()};
    }

    QJsonObject Rangliste() const { return QJsonDocument::fromJson(Frage(port, "/rangliste.json").koerper).object(); }
    QJsonObject Seite() const { return QJsonDocument::fromJson(Frage(port, "/seite.json").koerper).object(); }
    // The name in the ranking's first row, its column found by the database's name for it.
    static QString ErsterName(const QJsonObject &rangliste)
    {
        const qsizetype spalte = rangliste[u"spalten"].toArray().toVariantList().indexOf(QStringLiteral("NAME"));
        return rangliste[u"zeilen"].toArray()[0].toArray()[spalte].toString();
    }

    // A shooter ahead of everyone, as the competition software enters a result.
    void TrageBestenEin(const QString &name, int nummer)
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        TSchuetze neu = Rangfolge(1).front();
        neu.name = name;
        neu.resultat = 200000;
        FuegeSchuetzenEin(datenbank, {neu}, nummer);
    }
};

TEST_F(WebAktualisierung, ANewResultReachesTheWebViewAtItsTickWhileTheScreenStaysAsItIs)
{
    OeffneMit(30);
    ASSERT_NE(Takt(), nullptr);
    EXPECT_TRUE(Takt()->Timer().isActive());
    EXPECT_EQ(Takt()->Timer().interval(), 30000) << "every 30 seconds unless Rangliste.ini says otherwise";
    Tick();
    const TBildschirm vorher = Bildschirm();
    ASSERT_EQ(vorher.anzahl, "30");

    TrageBestenEin(QStringLiteral("Neu"), 31);
    WebTick();
    ASSERT_TRUE(WarteAufRangliste(*fenster, 2));
    const QJsonObject web = Rangliste();
    EXPECT_EQ(web[u"anzahl"].toInt(), 31);
    EXPECT_EQ(ErsterName(web), "Neu");
    EXPECT_EQ(Bildschirm(), vorher) << "the screen's ranking, page and count are the screen's";
    EXPECT_TRUE(Meldungen().isEmpty());

    Tick(); // the last page was shown: the screen reads again when it would have without the web view
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "31");
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
    EXPECT_EQ(Bildschirm().ersterName, "Neu");
}

// The screen's pages and reloads, tick by tick, with the web view's reads asked before each tick (so
// that the screen's reload may have to wait for one under way) and after it (so that one may find the
// screen's reload under way).
TEST_F(WebAktualisierung, TheScreensPagesAndReloadsComeInTheSameOrderWithTheWebViewsReadsBetween)
{
    constexpr int ticks = 9;
    OeffneMit(50, "Aktualisierung = 0\n");
    ASSERT_EQ(Takt(), nullptr);
    std::vector<TBildschirm> ohne{Bildschirm()};
    for (int tick = 0; tick < ticks; ++tick) {
        Tick();
        ohne.push_back(Bildschirm());
    }
    // A reload shows the first page again.
    const auto reloads = std::count_if(ohne.begin() + 1, ohne.end(),
                                       [](const TBildschirm &b) { return b.raenge == RangTexte(1, 22); });
    ASSERT_GE(reloads, 2);

    fenster.reset();
    port = FreierPort();
    OeffneMit(50, "Aktualisierung = 5\n");
    std::vector<TBildschirm> mit{Bildschirm()};
    for (int tick = 0; tick < ticks; ++tick) {
        Takt()->TimerLeseTaktTimer();
        Tick();
        Takt()->TimerLeseTaktTimer();
        WarteAufDatenbank();
        mit.push_back(Bildschirm());
    }
    EXPECT_EQ(mit, ohne);
    // The first read of each tick finds the database thread idle; the first show's is one more.
    EXPECT_TRUE(WarteAufRangliste(*fenster, 1 + reloads + ticks)) << "the web view read in between";
    EXPECT_TRUE(Meldungen().isEmpty());
}

TEST_F(WebAktualisierung, WithZeroTheWebViewServesOnlyWhatTheScreensReloadsRead)
{
    OeffneMit(30, "Aktualisierung = 0\n");
    EXPECT_EQ(Takt(), nullptr);
    TrageBestenEin(QStringLiteral("Neu"), 31);
    Tick();
    EXPECT_EQ(Rangliste()[u"anzahl"].toInt(), 30);
    Tick(); // the screen's reload
    ASSERT_TRUE(WarteAufRangliste(*fenster, 2));
    EXPECT_EQ(Rangliste()[u"anzahl"].toInt(), 31);
    EXPECT_EQ(ErsterName(Rangliste()), "Neu");
}

// A read of the web view's own that fails is no box: the screen's own reads report what fails. The
// phones learn since when reads fail, and from a read of the web view's own when they go well again.
TEST_F(WebAktualisierung, AFailedReadOfItsOwnIsThePhonesNewsAndNoBox)
{
    OeffneMit(30);
    Tick();
    const TBildschirm vorher = Bildschirm();
    const QJsonObject web = Rangliste();
    const QJsonObject seiteVorher = Seite();
    ASSERT_TRUE(seiteVorher[u"zeit"].isString());
    ASSERT_TRUE(seiteVorher[u"fehlerSeit"].isNull());
    const auto benenne = [&](const char *von, const char *nach) {
        TEventDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")))
            .FuehreAus(QStringLiteral("ALTER TABLE fsschuetzen ALTER COLUMN %1 TO %2").arg(von, nach));
    };
    benenne("Name", "Familienname");

    const QDateTime fehler = QDateTime::currentDateTime().addSecs(-1);
    WebTick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(Bildschirm(), vorher);
    EXPECT_EQ(Rangliste(), web) << "phones keep the last ranking";
    const QJsonObject seite = Seite();
    EXPECT_EQ(seite[u"zeit"], seiteVorher[u"zeit"]) << "with its time";
    const QDateTime seit = QDateTime::fromString(seite[u"fehlerSeit"].toString(), Qt::ISODate);
    ASSERT_TRUE(seit.isValid()) << seite[u"fehlerSeit"].toString().toStdString();
    EXPECT_GE(seit, fehler);

    benenne("Familienname", "Name");
    WebTick();
    ASSERT_TRUE(WarteAufRangliste(*fenster, 2));
    EXPECT_TRUE(Seite()[u"fehlerSeit"].isNull()) << "the web view's own read went well";
    EXPECT_EQ(Bildschirm(), vorher);

    benenne("Name", "Familienname");
    Tick(); // the screen's reload fails, and reports it, as it does without the web view
    QCoreApplication::processEvents();
    EXPECT_EQ(Meldungen().size(), 1);
}

// A server that the network cuts off: the client holds start-up's attempt to attach for the kernel's
// two minutes. The web view's tick asks nothing while the attempt is under way, and once its limit
// has passed it is answered at once with that failure: no second attempt, no box of its own.
TEST_F(WebAktualisierung, WhileTheClientHoldsAnAttemptTheWebViewsTickMakesNoOtherAndOpensNoBox)
{
    TVerstopfterPort verstopft;
    TVerbindungsDaten daten;
    daten.server = QStringLiteral("127.0.0.1");
    daten.port = verstopft.Port();
    SchreibeBereitstellung(verzeichnis, daten,
                           "Verbindungsfrist = 1\n[Web]\nAdresse = 127.0.0.1\nPort = " + QByteArray::number(port)
                               + "\nAktualisierung = 5\n");
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                         FconfigDatei({{1, "1"}, {6, "0"}, {14, verzeichnis.Pfad().toLocal8Bit()}, {19, "0"}}));
    fenster = std::make_unique<TSFSchuetzen>();
    fenster->show();
    ASSERT_EQ(fenster->Verbindung().OffeneAnfragen(), 2) << "start-up's attach and the first show's reload";
    Takt()->TimerLeseTaktTimer();
    EXPECT_EQ(fenster->Verbindung().OffeneAnfragen(), 2) << "no read of the web view's own behind them";

    WarteAufDatenbank();
    ASSERT_EQ(Meldungen().size(), 1) << Meldungen().join(QLatin1Char('|')).toStdString();
    const QStringList meldungen = Meldungen();
    const QJsonValue seit = Seite()[u"fehlerSeit"];
    ASSERT_TRUE(QDateTime::fromString(seit.toString(), Qt::ISODate).isValid()) << "the first show's reload failed";

    QElapsedTimer uhr;
    uhr.start();
    WebTick();
    EXPECT_LT(uhr.elapsed(), 1000) << "answered at once: the client still holds the attempt";
    QCoreApplication::processEvents();
    EXPECT_EQ(Meldungen(), meldungen);
    EXPECT_EQ(Seite()[u"fehlerSeit"], seit) << "failing still, since then";

    // The attempt ends at its next SYN, before the window goes, which would leave its thread to the client.
    verstopft.GibFrei();
    fenster.reset();
    EXPECT_TRUE(LaufeBis([] { return !DatenbankThreadVerlassen(); }, 1min));
}
