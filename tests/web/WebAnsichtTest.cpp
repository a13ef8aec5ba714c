/*
 * Runs the real ranking window against a Firebird database made for the test and asks its built-in
 * web server over HTTP, comparing the answers with what the grid, the rank column and the count
 * box show. The fixture writes the settings and the database before the window opens, then waits
 * for the first ranking to reach the web view. From there the tests move the display by ticks or
 * direct reloads, change the database behind its back, and ask again. Further tests cover slow and
 * surplus clients, a port already in use, failing reads and the QR code with the address.
 */
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

#include "display/QrBild.h"
#include "display/WebQr.h"
#include "results/RanglistenModell.h"
#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/WebFenster.h"
#include "tools/EventDatenbank.h"

using testing::HasSubstr;
using namespace std::chrono_literals;

namespace {

// A club name that would run as script if a page inserted it unescaped; the JSON has to carry it
// through unchanged.
const QString markup = QStringLiteral("<img src=x onerror=alert(1)>");

// n shooters, the first a Müller of a club with a name that looks like markup.
std::vector<TSchuetze> Schuetzen(int n)
{
    // Needs n of at least 2, because the second entry is written to as well. Its place name brings
    // in quotes, which JSON has to escape, and letters beyond ASCII.
    std::vector<TSchuetze> schuetzen = Rangfolge(n);
    schuetzen[0].name = QStringLiteral("Müller");
    schuetzen[0].vereinName = markup;
    schuetzen[1].vereinOrt = QStringLiteral("Château-d'Œx \"Ost\"");
    return schuetzen;
}

QJsonObject Json(const THttpAntwort &antwort)
{
    // A body that is no JSON object gives an empty one. A missing key then reads as 0 or an empty
    // string, but it is undefined rather than null, so the isNull() checks below also prove that
    // the field was sent.
    return QJsonDocument::fromJson(antwort.koerper).object();
}

// A language file whose line k reads "Text k", in the installation's code page.
QByteArray Sprachdatei()
{
    // Numbered texts let a test tell from a title which line of the file it came from.
    QByteArray datei;
    for (int k = 1; k <= 600; ++k)
        datei += "Text " + QByteArray::number(k) + "\r\n";
    return datei;
}

// The connections the kernel holds for a listening port on 127.0.0.1 until the server has accepted
// them: for a listening socket, /proc/net/tcp's receive queue is its accept queue.
int UnangenommeneVerbindungen(int port)
{
    // The result is -1 when the table can't be read or has no listening socket for the port. That
    // differs from 0, an empty queue, so a caller waiting for 0 doesn't take a missing server for
    // an idle one.
    QFile tabelle(QStringLiteral("/proc/net/tcp"));
    if (!tabelle.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray lokal = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    // A file of /proc has no size, so it is read whole rather than until atEnd().
    for (const QByteArray &zeile : tabelle.readAll().split('\n')) {
        // The columns are padded with blanks; simplified() reduces each run to one, so that the
        // field numbers hold.
        const QList<QByteArray> felder = zeile.simplified().split(' ');
        // sl local_address rem_address st tx_queue:rx_queue ...; 0A is LISTEN
        if (felder.size() > 4 && felder[1] == lokal && felder[3] == "0A")
            return felder[4].split(':').value(1).toInt(nullptr, 16);
    }
    return -1;
}

} // namespace

// The real window with its web view on 127.0.0.1, asked over real HTTP as a phone asks it.
class WebAnsicht : public TFensterTest
{
protected:
    // Chosen before the window exists, since the settings must name it. Tests that open a second
    // window take a new one.
    int port = FreierPort();

    // The lines in web continue the [Web] section, while weitere comes last and so may begin a
    // section of its own. A failed ASSERT in here leaves only this helper, not the test that
    // called it.
    void OeffneMit(int schuetzen, const QByteArray &web = {}, const QByteArray &weitere = {})
    {
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"),
                             "[Web]\nAdresse = 127.0.0.1\nPort = " + QByteArray::number(port) + "\n" + web + weitere);
        // A database that is already there is kept, and schuetzen then has no effect. This lets a
        // test prepare its own data before it calls this.
        if (!QFile::exists(verzeichnis.Pfad(QStringLiteral("fs.fdb"))))
            LegeEventAn(verzeichnis, Schuetzen(schuetzen));
        Oeffne();
        ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QLatin1Char('\n')).toStdString();
        ASSERT_NE(fenster->WebAnsicht(), nullptr);
        // The web server has a ranking to hand out only after the first read, so no test may ask
        // before this.
        ASSERT_TRUE(WarteAufRangliste(*fenster, 1));
    }

    THttpAntwort Hole(const QByteArray &pfad, const QList<QByteArray> &koepfe = {}) const
    {
        return Frage(port, pfad, koepfe);
    }
    QJsonObject Rangliste() const { return Json(Hole("/rangliste.json")); }
    QJsonObject Seite() const { return Json(Hole("/seite.json")); }

    // The ranks the rank column shows now.
    // The grid's titles as it shows them now.
    QJsonArray GitterTitel() const
    {
        QJsonArray titel;
        for (int spalte = 0; spalte < Gitter()->model()->columnCount(); ++spalte)
            titel.append(Gitter()->model()->headerData(spalte, Qt::Horizontal).toString());
        return titel;
    }

    QJsonArray GezeigteRaenge() const
    {
        // Cells without a rank are left out and the others turned into numbers, so the result
        // compares directly with the JSON's list: a page with three shooters gives 1, 2, 3.
        QJsonArray raenge;
        for (const QString &text : RangSpalte())
            if (!text.isEmpty())
                raenge.append(text.toInt());
        return raenge;
    }
};

TEST_F(WebAnsicht, TheJsonHoldsWhatTheGridShowsAndFollowsItsPages)
{
    OeffneMit(30);
    Gitter()->viewport()->grab(); // the columns take their titles when their cells are painted
    const QJsonObject daten = Rangliste();
    QAbstractItemModel *modell = Gitter()->model();

    EXPECT_EQ(daten[u"version"].toInt(), 1);
    EXPECT_EQ(daten[u"anzahl"].toInt(), Feld("AnzahlRecords")->text().toInt());
    EXPECT_EQ(daten[u"rangTitel"].toString(), Raenge()->horizontalHeaderItem(0)->text());
    EXPECT_EQ(daten[u"sprache"].toString(), "de");
    EXPECT_EQ(daten[u"lauf"].toString().size(), 16);
    // Both answers must name the same run and version, because a phone combines the two when it
    // asks for changes, as in "?von=<lauf>.1".
    const QJsonObject seite = Seite();
    EXPECT_EQ(seite[u"lauf"], daten[u"lauf"]);
    EXPECT_EQ(seite[u"version"], daten[u"version"]);
    EXPECT_THAT(seite[u"zeit"].toString().toStdString(),
                testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}"));
    // The difference is taken without its sign and with a minute's room, which also allows for the
    // time being cut to whole seconds.
    EXPECT_LE(
        std::abs(QDateTime::fromString(seite[u"zeit"].toString(), Qt::ISODate).secsTo(QDateTime::currentDateTime())),
        60)
        << "when the ranking was read";
    EXPECT_TRUE(seite[u"fehlerSeit"].isNull());
    const QJsonArray titel = daten[u"titel"].toArray();
    ASSERT_EQ(titel.size(), modell->columnCount());
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
        EXPECT_EQ(titel[spalte].toString(), modell->headerData(spalte, Qt::Horizontal).toString()) << spalte;

    const QJsonArray spalten = daten[u"spalten"].toArray();
    ASSERT_EQ(spalten.size(), modell->columnCount());
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
        EXPECT_EQ(spalten[spalte].toString(), fenster->Modell().Rangliste().SpaltenName(spalte))
            << "the names the database gives the columns";
    EXPECT_EQ(spalten[1].toString(), "NAME");
    EXPECT_EQ(spalten[6].toString(), "VEREINNAME");

    const QJsonArray zeilen = daten[u"zeilen"].toArray();
    // The JSON has the whole ranking, all 30 rows, although the screen shows one page of it at a
    // time; the page's ranks come from /seite.json.
    ASSERT_EQ(zeilen.size(), modell->rowCount());
    // Row i has rank i + 1.
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const QJsonArray werte = zeilen[zeile].toArray();
        ASSERT_EQ(werte.size(), modell->columnCount());
        for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
            EXPECT_EQ(werte[spalte].toString(), modell->index(zeile, spalte).data().toString())
                << zeile << "/" << spalte;
    }
    EXPECT_EQ(zeilen[0].toArray()[6].toString(), markup) << "markup is text, as in the grid";
    EXPECT_EQ(seite[u"seite"].toObject()[u"raenge"].toArray(), GezeigteRaenge());

    // With 22 rows to a page, 30 shooters make two pages, so this tick shows the last one, ending
    // at rank 30.
    Tick();
    const QJsonObject weiter = Seite();
    EXPECT_EQ(weiter[u"version"].toInt(), 1) << "a page turn reads nothing anew";
    EXPECT_EQ(weiter[u"seite"].toObject()[u"raenge"].toArray(), GezeigteRaenge());
    EXPECT_EQ(weiter[u"seite"].toObject()[u"bis"].toInt(), 30);
    EXPECT_EQ(Rangliste(), daten) << "the ranking's answer does not change with the page";

    Tick(); // after the last page the ranking is read again
    ASSERT_TRUE(WarteAufRangliste(*fenster, 2));
    const QJsonObject neu = Seite();
    EXPECT_EQ(neu[u"version"].toInt(), 1) << "the same rows are the same version";
    EXPECT_EQ(neu[u"seite"].toObject()[u"von"].toInt(), 1);
    EXPECT_EQ(Rangliste(), daten);
}

TEST_F(WebAnsicht, TheTitlesAreTheGridsAlsoWhereAnEmptyResultKeepsTheDatabasesNames)
{
    // Written before any window opens, so that both passes run with these texts.
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), Sprachdatei());
    for (const int schuetzen : {3, 0}) {
        SCOPED_TRACE(schuetzen);
        // The old window goes first, before its database file is removed and made anew.
        fenster.reset();
        port = FreierPort();
        // The database gets three shooters in both passes. In the second their results are set to
        // 0, so the ranking comes back empty although the table isn't.
        std::vector<TSchuetze> liste = Rangfolge(3);
        if (schuetzen == 0)
            for (TSchuetze &schuetze : liste)
                schuetze.resultat = 0; // nobody ranked yet
        QFile::remove(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        LegeEventAn(verzeichnis, liste);
        // The database exists by now, so the 0 creates nothing; the number of rows comes from the
        // list above.
        OeffneMit(0);
        Gitter()->viewport()->grab(); // the grid titles its columns when it paints their cells
        ASSERT_EQ(Gitter()->model()->rowCount(), schuetzen);
        EXPECT_EQ(Rangliste()[u"titel"].toArray(), GitterTitel());
        EXPECT_EQ(GitterTitel()[1].toString(), schuetzen ? "Text 354" : "NAME");
    }
}

TEST_F(WebAnsicht, TheRankLimitIsTheBoxsAndFollowsIt)
{
    OeffneMit(30);
    EXPECT_EQ(Json(Hole("/seite.json"))[u"rollenBis"].toInt(), 9999);
    Feld("MaxRang")->setText(QStringLiteral("44"));
    // No tick or reload lies between the change and the request: the answer follows the box's
    // present text.
    EXPECT_EQ(Json(Hole("/seite.json"))[u"rollenBis"].toInt(), 44);
    Feld("MaxRang")->setText(QStringLiteral("x"));
    EXPECT_EQ(Json(Hole("/seite.json"))[u"rollenBis"].toInt(), 22) << "as the pager takes it: the page's length";
}

TEST_F(WebAnsicht, AfterAFailedReloadThePageIsWhatTheScreenShows)
{
    for (const bool wiederanlauf : {false, true}) {
        SCOPED_TRACE(wiederanlauf);
        fenster.reset();
        port = FreierPort();
        QFile::remove(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        // The second pass adds a [Betrieb] section, which decides whether the screen keeps its
        // rows after a failed read.
        OeffneMit(3, {}, wiederanlauf ? "[Betrieb]\nWiederanlauf = 60\n" : "");
        EXPECT_EQ(Json(Hole("/seite.json"))[u"seite"].toObject()[u"raenge"].toArray(), QJsonArray({1, 2, 3}));
        {
            // The block ends the test's own database object before the tick reads.
            TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
            datenbank.FuehreAus(QStringLiteral("DROP TABLE fsschuetzen"));
        }
        Tick(); // three rows are one page: the tick reads the ranking again, and fails
        ASSERT_EQ(Meldungen().size(), 1);
        const QJsonObject seite = Json(Hole("/seite.json"))[u"seite"].toObject();
        EXPECT_EQ(seite[u"raenge"].toArray(), GezeigteRaenge());
        EXPECT_EQ(GezeigteRaenge().size(), wiederanlauf ? 3 : 0)
            << "only an unattended display keeps its ranking on the screen";
        // An empty screen has no first rank, so the field is absent rather than 0.
        EXPECT_EQ(seite.contains(u"von"), wiederanlauf);
        EXPECT_EQ(Rangliste()[u"anzahl"].toInt(), 3) << "the phones keep the last ranking read";
        // The box is closed before the next pass replaces the window.
        SchliesseMeldung();
    }
}

TEST_F(WebAnsicht, AMatchingEntityTagIsAnsweredWith304UntilTheRankingChanges)
{
    OeffneMit(30);
    const THttpAntwort erste = Hole("/rangliste.json");
    ASSERT_EQ(erste.status, 200);
    const QByteArray etag = erste.Kopf("ETag");
    ASSERT_FALSE(etag.isEmpty());
    EXPECT_THAT(erste.Kopf("Cache-Control").toStdString(), HasSubstr("max-age"));

    // The three forms a client may send: the tag itself, the tag marked weak, and a list in which
    // it comes second. If-None-Match compares weakly, so the W/ prefix must not prevent a match.
    for (const QByteArray &tag : {etag, "W/" + etag, "\"alt\", " + etag}) {
        const THttpAntwort wieder = Hole("/rangliste.json", {"If-None-Match: " + tag});
        EXPECT_EQ(wieder.status, 304) << tag.constData();
        EXPECT_TRUE(wieder.koerper.isEmpty());
        EXPECT_EQ(wieder.Kopf("ETag"), etag);
    }
    EXPECT_EQ(Hole("/rangliste.json", {"If-None-Match: \"alt\""}).status, 200);

    // The HTML page has an entity tag of its own and is answered by the same rule.
    const THttpAntwort seite = Hole("/");
    EXPECT_EQ(Hole("/", {"If-None-Match: " + seite.Kopf("ETag")}).status, 304);

    Tick();
    EXPECT_EQ(Hole("/rangliste.json", {"If-None-Match: " + etag}).status, 304) << "the page shown is not in it";
    const QByteArray zeit = Seite()[u"zeit"].toString().toLatin1();
    // A reload asked for directly, without paging to the end first.
    fenster->SchuetzenRangliste();
    ASSERT_TRUE(WarteAufRangliste(*fenster, 2));
    EXPECT_EQ(Hole("/rangliste.json", {"If-None-Match: " + etag}).status, 304) << "read again, the same rows";

    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        FuegeSchuetzenEin(datenbank, Rangfolge(1), 5000);
    }
    fenster->SchuetzenRangliste();
    // The third ranking read but only the second version: reads are counted each time, while the
    // version rises only when the rows differ.
    ASSERT_TRUE(WarteAufRangliste(*fenster, 3));
    const THttpAntwort danach = Hole("/rangliste.json", {"If-None-Match: " + etag});
    EXPECT_EQ(danach.status, 200) << "a new result";
    EXPECT_NE(danach.Kopf("ETag"), etag);
    EXPECT_EQ(Json(danach)[u"version"].toInt(), 2);
    EXPECT_EQ(Json(danach)[u"anzahl"].toInt(), 31);
    // Times written in this form with the same offset sort as text in the order of time. Equality
    // is allowed, as both reads may fall within one second.
    EXPECT_GE(Seite()[u"zeit"].toString().toLatin1(), zeit);

    // A phone that has version 1 gets the new result alone, and then has the grid's rows.
    const QJsonObject delta = Json(Hole("/rangliste.json?von=" + Json(erste)[u"lauf"].toString().toLatin1() + ".1"));
    ASSERT_TRUE(delta[u"aenderungen"].isArray()) << QJsonDocument(delta).toJson().constData();
    // Rebuilds the new ranking as a phone would. In each step, behalte copies that many old rows,
    // entferne skips some, and neu adds rows; alt is the next old row not yet used. Keeping 10,
    // adding one and then keeping 20 makes 31 rows out of 30. A field that is absent counts as 0
    // or as an empty list.
    QJsonArray zeilen;
    qsizetype alt = 0;
    const QJsonArray alteZeilen = Json(erste)[u"zeilen"].toArray();
    for (const QJsonValue &schritt : delta[u"aenderungen"].toArray()) {
        const QJsonObject s = schritt.toObject();
        for (int n = s[u"behalte"].toInt(); n > 0; --n)
            zeilen.append(alteZeilen[alt++]);
        alt += s[u"entferne"].toInt();
        for (const QJsonValue &neu : s[u"neu"].toArray())
            zeilen.append(neu);
    }
    EXPECT_EQ(zeilen, Json(danach)[u"zeilen"].toArray());
    EXPECT_EQ(zeilen.size(), Gitter()->model()->rowCount());
    EXPECT_LE(delta[u"aenderungen"].toArray().size(), 3)
        << "one result more: the rows before it kept, the new row, the rows after it kept";
}

TEST_F(WebAnsicht, AClientSendingOneByteASecondIsCutOffWithinTheTimeLimitWhileTicksGoOn)
{
    // Sixty shooters fill more than two pages, so that turning pages can be seen while the slow
    // client is connected.
    OeffneMit(60, "Zeitlimit = 2\n");
    QTcpSocket langsam;
    langsam.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(langsam.waitForConnected(2000));
    // The header is never finished, so the server can't answer. At about one byte a second its 144
    // bytes would take far longer than the limit of 2 seconds; the loop's own 8 seconds only end a
    // test that fails.
    const QByteArray anfrage = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Langsam: " + QByteArray(100, 'x');
    QElapsedTimer uhr;
    uhr.start();
    QStringList seiten;
    // Each byte keeps libmicrohttpd's idle timeout from running out; only the whole request's limit ends it.
    for (qsizetype i = 0;
         i < anfrage.size() && langsam.state() == QAbstractSocket::ConnectedState && uhr.elapsed() < 8000; ++i) {
        langsam.write(anfrage.mid(i, 1));
        langsam.waitForBytesWritten(100);
        Tick();
        seiten.append(RangSpalte().front());
        EXPECT_EQ(Hole("/seite.json").status, 200) << "another client is served meanwhile";
        // Serves as the pause between bytes, and returns early once the server cuts the
        // connection.
        langsam.waitForDisconnected(1000);
    }
    EXPECT_EQ(langsam.state(), QAbstractSocket::UnconnectedState);
    EXPECT_LT(uhr.elapsed(), 2000 + 3000) << "cut off soon after the time limit";
    // Rank 23 at the top means the second page was shown, so the slow client didn't hold up the
    // display.
    EXPECT_TRUE(seiten.contains(QStringLiteral("23")))
        << "the pages turned meanwhile: " << seiten.join(u' ').toStdString();
}

TEST_F(WebAnsicht, ClientsBeyondTheConnectionLimitAreRefusedAndNothingElseIsDisturbed)
{
    for (const QByteArray grenze : {"Verbindungen = 3\n", "VerbindungenJeAdresse = 3\n"}) {
        SCOPED_TRACE(grenze.constData());
        fenster.reset();
        port = FreierPort();
        OeffneMit(60, grenze);
        std::vector<std::unique_ptr<QTcpSocket>> wartende;
        for (int i = 0; i < 3; ++i) {
            wartende.push_back(std::make_unique<QTcpSocket>());
            wartende.back()->connectToHost(QHostAddress::LocalHost, quint16(port));
            ASSERT_TRUE(wartende.back()->waitForConnected(2000));
            // Without the blank line that ends a request the server goes on waiting, and each
            // connection keeps its place.
            wartende.back()->write("GET / HTTP/1.1\r\n"); // and no more
            wartende.back()->waitForBytesWritten(1000);
        }
        // libmicrohttpd takes them in its own threads: the next one must come when it has.
        QElapsedTimer angenommen;
        angenommen.start();
        // Until the queue is empty the server may not have counted all three, and the next client
        // could be let in. A result of -1 also keeps the loop waiting, and the assertion after it
        // then fails.
        while (UnangenommeneVerbindungen(port) != 0 && angenommen.elapsed() < 5000)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(UnangenommeneVerbindungen(port), 0);
        // Status 0 is expected: the fourth client gets no HTTP answer at all, not an error page.
        EXPECT_EQ(SendeRoh(port, "GET /seite.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 1500ms).status, 0);
        Tick();
        EXPECT_EQ(RangSpalte().front(), "23") << "the display pages on";

        // Destroying the socket closes its connection and frees one of the three places.
        wartende.pop_back();
        // A refusal comes at once, so the tries are spaced: libmicrohttpd's thread notices the
        // closed connection in its own time, on a busy machine after some milliseconds.
        int status = 0;
        QElapsedTimer uhr;
        uhr.start();
        while (status != 200 && uhr.elapsed() < 5000) {
            status = SendeRoh(port, "GET /seite.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 500ms).status;
            if (status != 200)
                std::this_thread::sleep_for(50ms);
        }
        EXPECT_EQ(status, 200) << "a connection that closed makes room";
    }
}

TEST_F(WebAnsicht, APortThatIsTakenIsReportedOnceAndTheDisplayRunsOn)
{
    QTcpServer belegt;
    // Holds the port for the whole test, so that the window's server can't listen on it.
    ASSERT_TRUE(belegt.listen(QHostAddress::LocalHost, quint16(port)));
    // OeffneMit() won't do here, as it demands a web view and no message.
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"),
                         "[Web]\nAdresse = 127.0.0.1\nPort = " + QByteArray::number(port) + "\n");
    LegeEventAn(verzeichnis, Schuetzen(30));
    Oeffne();
    const QStringList meldungen = Meldungen();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_THAT(meldungen.front().toStdString(), HasSubstr(QStringLiteral("Port %1").arg(port).toStdString()));
    EXPECT_EQ(fenster->WebAnsicht(), nullptr);
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "30");
    EXPECT_TRUE(Timer()->isActive());
    // Two ticks show the second page and then read the ranking again. Rank 1 is back on top, and
    // the reload has not reported the port a second time.
    Tick();
    Tick();
    EXPECT_EQ(RangSpalte().front(), "1");
    EXPECT_EQ(Meldungen().size(), 1);
}

TEST_F(WebAnsicht, WithoutTheSectionNothingOfTheWebViewRuns)
{
    // A settings file is present but has no [Web] section, so its absence alone decides.
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), "[Anzeige]\nSkalierung = 1\n");
    LegeEventAn(verzeichnis, Schuetzen(3));
    Oeffne();
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(fenster->WebAnsicht(), nullptr);
    EXPECT_EQ(fenster->findChild<QLabel *>(QStringLiteral("WebQr")), nullptr);
}

TEST_F(WebAnsicht, AFailedReloadLeavesTheLastRankingWithItsTime)
{
    OeffneMit(3);
    const QJsonObject vorher = Rangliste();
    const QJsonObject seiteVorher = Seite();
    EXPECT_TRUE(seiteVorher[u"fehlerSeit"].isNull());
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        // Renaming a column makes the read fail but keeps the rows, so that renaming it back below
        // repairs the database.
        datenbank.FuehreAus(QStringLiteral("ALTER TABLE fsschuetzen ALTER COLUMN Name TO Familienname"));
    }
    // One second of room for a time in whole seconds: a failure at 12:00:05.9 may be given as
    // 12:00:05, which is before a start at 12:00:05.7.
    const QDateTime fehler = QDateTime::currentDateTime().addSecs(-1);
    Tick(); // three rows are one page: the tick reads the ranking again, and fails
    QCoreApplication::processEvents();
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "3") << "the screen as the window leaves it";
    const QJsonObject danach = Rangliste();
    EXPECT_EQ(danach[u"version"], vorher[u"version"]);
    EXPECT_EQ(danach[u"zeilen"], vorher[u"zeilen"]);
    const QJsonObject seite = Seite();
    EXPECT_EQ(seite[u"zeit"], seiteVorher[u"zeit"]);
    const QDateTime seit = QDateTime::fromString(seite[u"fehlerSeit"].toString(), Qt::ISODate);
    ASSERT_TRUE(seit.isValid()) << seite[u"fehlerSeit"].toString().toStdString();
    EXPECT_GE(seit, fehler);

    // Clears the first failure's box before the second failure is provoked.
    SchliesseMeldung();
    fenster->SchuetzenRangliste(); // fails again: the failures began with the first
    WarteAufDatenbank();
    // The field names the start of the row of failures, so a further one must not move it.
    EXPECT_EQ(Seite()[u"fehlerSeit"], seite[u"fehlerSeit"]);

    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(QStringLiteral("ALTER TABLE fsschuetzen ALTER COLUMN Familienname TO Name"));
    }
    fenster->SchuetzenRangliste();
    WarteAufDatenbank();
    EXPECT_TRUE(Seite()[u"fehlerSeit"].isNull()) << "the read went well again";
}

TEST_F(WebAnsicht, WithQrTheScreenShowsTheCodeRightOfTheParticipantCountAtTheLayoutsScale)
{
    for (const QByteArray skalierung : {"1", "2"}) {
        SCOPED_TRACE(skalierung.constData());
        fenster.reset();
        port = FreierPort();
        // The QR line belongs to [Web] and the scale to [Anzeige], hence the two arguments.
        OeffneMit(3, "QR = ja\n", "[Anzeige]\nSkalierung = " + skalierung + "\n");
        const double faktor = skalierung.toDouble();
        auto *code = Steuerelement<QLabel>("WebQr");
        auto *text = Steuerelement<QLabel>("WebQrText");
        auto *teilnehmer = Steuerelement<QLabel>("LabelTeilnehmer");
        ASSERT_TRUE(code && text && teilnehmer);
        EXPECT_TRUE(code->isVisible());
        EXPECT_GT(code->x(), teilnehmer->geometry().right());
        EXPECT_GT(code->y(), Gitter()->geometry().bottom());
        EXPECT_LE(code->geometry().bottom(), fenster->Layout().Pixel(757));
        // The code is 100 layout units wide: 100 pixels at scale 1 and 200 at scale 2.
        EXPECT_EQ(code->width(), qRound(100 * faktor));
        EXPECT_GT(text->x(), code->geometry().right());
        EXPECT_THAT(text->text().toStdString(), HasSubstr("Rangliste auf dem Handy"));
        EXPECT_EQ(fenster->WebQr()->Adresse(), QStringLiteral("http://127.0.0.1:%1/").arg(port));
        EXPECT_THAT(text->text().toStdString(), HasSubstr(fenster->WebQr()->Adresse().toStdString()));
        ASSERT_FALSE(code->pixmap().isNull());
        // The code of the address, pixel for pixel, at whole pixels a module.
        const QImage gezeigt = code->pixmap().toImage();
        const QImage erwartet = QrBild(fenster->WebQr()->Adresse());
        // The expected image has one pixel for each module. The division drops the remainder: an
        // image 33 wide shown at 100 gives modules of 3 pixels.
        const int modul = code->width() / erwartet.width();
        ASSERT_GE(modul, 2);
        for (int y = 0; y < erwartet.height(); ++y)
            for (int x = 0; x < erwartet.width(); ++x)
                ASSERT_EQ(qGray(gezeigt.pixel(x * modul + modul / 2, y * modul + modul / 2)) < 128,
                          qGray(erwartet.pixel(x, y)) < 128)
                    << x << "," << y;
    }
    // The counterpart: without the QR line the label isn't created at all, rather than hidden.
    fenster.reset();
    port = FreierPort();
    OeffneMit(3);
    EXPECT_EQ(fenster->findChild<QLabel *>(QStringLiteral("WebQr")), nullptr) << "without QR = ja";
}

TEST(QrBild, AVersionOfModulesWithTheQuietZoneAndTheThreeFinderPatterns)
{
    const QImage bild = QrBild(QStringLiteral("http://192.168.1.20:8080/"));
    ASSERT_FALSE(bild.isNull());
    // The quiet zone takes four modules on each side, which leaves the code itself.
    const int module = bild.width() - 8;
    EXPECT_EQ(bild.width(), bild.height());
    // A QR code has 17 + 4v modules a side for version v, so 21, 25, 29 and so on leave no
    // remainder.
    EXPECT_EQ((module - 17) % 4, 0) << module;
    // Takes positions within the code and steps over the quiet zone.
    const auto dunkel = [&](int x, int y) { return qGray(bild.pixel(x + 4, y + 4)) < 128; };
    // The finder patterns are 7 modules wide and sit in three corners, not at the bottom right. Of
    // each, the outer corners and the centre must be dark and the ring between them light.
    for (const auto &[ox, oy] : {std::pair{0, 0}, std::pair{module - 7, 0}, std::pair{0, module - 7}}) {
        EXPECT_TRUE(dunkel(ox, oy) && dunkel(ox + 6, oy + 6) && dunkel(ox + 3, oy + 3));
        EXPECT_FALSE(dunkel(ox + 1, oy + 1));
    }
    // Looks at the outermost row at the top and column at the left.
    for (int i = 0; i < bild.width(); ++i)
        EXPECT_FALSE(qGray(bild.pixel(i, 0)) < 128 || qGray(bild.pixel(0, i)) < 128) << "quiet zone";
}
