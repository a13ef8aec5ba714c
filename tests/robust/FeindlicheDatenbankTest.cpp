/*
 * Runs the display window against databases that are broken or extreme and checks what the
 * operator sees. Each test first puts an fs.fdb into the working directory, then calls Oeffne()
 * and drives the window by hand with Tick(), reading messages, fields and grid after each step.
 * The two failure tests take the expected text from ClientMeldung(), which makes the same query
 * without the window, so no wording of the client is fixed here. The two large tests compare the
 * window's result with values computed from the rows they inserted.
 */
#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "display/FehlerMelder.h"
#include "results/RanglistenAbfrage.h"
#include "results/RanglistenModell.h"
#include "results/ResultatVerbindung.h"
#include "tests/support/FensterTest.h"
#include "tools/EventDatenbank.h"
#include "tools/Schuetzentabelle.h"

using testing::HasSubstr;

namespace {

// What the database client itself says about the database of the working directory, as a box
// without a Rangliste.ini shows it.
QString ClientMeldung()
{
    // The empty location is what a box without an ini file passes on. Opening and querying both
    // lie inside the try, so an error of either step yields its text.
    try {
        TResultatVerbindung verbindung;
        verbindung.SetzeDatenbankOrt({});
        verbindung.FuehreRanglisteAus();
    } catch (const TDatenbankFehler &fehler) {
        return MeldungsText(fehler.Meldung());
    }
    // Reached only when the query succeeds. The null string then fails the comparisons of both
    // callers, which count on an error.
    return {};
}

} // namespace

using FeindlicheDatenbank = TFensterTest;

TEST_F(FeindlicheDatenbank, AFileThatIsNoDatabaseIsReportedWithTheClientsErrorAndTheDisplayRunsOn)
{
    // 2000 lines of 41 bytes make 82,000 bytes of plain text, so the client meets a file with
    // plenty of content and not an empty or very short one.
    QByteArray keineDatenbank;
    for (int i = 0; i < 2000; ++i)
        keineDatenbank += "Dies ist keine Datenbank, sondern Text.\r\n";
    verzeichnis.Schreibe(QStringLiteral("fs.fdb"), keineDatenbank);
    // Asked for only after the file is written, because the text depends on what the client finds
    // there.
    const QString meldung = ClientMeldung();
    // Stops here if the client raised no error or one about something else; comparing the window
    // with such a text would prove nothing.
    ASSERT_THAT(meldung.toStdString(), HasSubstr("fs.fdb"));

    Oeffne();
    EXPECT_THAT(Meldungen(), testing::ElementsAre(meldung));
    EXPECT_TRUE(Timer()->isActive());
    // The failed first query must leave the timer running, and the repeated failures must not pile
    // up further boxes.
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_THAT(Meldungen(), testing::ElementsAre(meldung)) << "every tick fails alike, into the one box";
    // The box has to be closed before the next tick, since an open one absorbs the repeated
    // message.
    SchliesseMeldung();
    Tick();
    EXPECT_THAT(Meldungen(), testing::ElementsAre(meldung)) << "and is reported again once that is closed";
    // Closed again so that the empty list expected after the recovery shows that no new message
    // came.
    SchliesseMeldung();

    // The text file must go before a real database is created under the same name. The window
    // stays open throughout: a single tick has to bring it from the error to the seven ranks.
    QFile::remove(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
    LegeEventAn(verzeichnis, Rangfolge(7));
    Tick();
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "7");
    EXPECT_EQ(RangSpalte(), RangTexte(1, 7));
}

TEST_F(FeindlicheDatenbank, AMissingColumnIsReportedWithTheDatabasesOwnMessage)
{
    {
        // The inner block ends the life of this database object before the window opens the file.
        TEventDatenbank datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        // The table has every column of the wide table in the next test except Altersrang, so
        // connecting works and only the query can fail.
        datenbank.FuehreAus(QStringLiteral("CREATE TABLE fsschuetzen (Name VARCHAR(40), Vorname VARCHAR(30), "
                                           "Jahrgang SMALLINT, AltersKat CHAR(3), VereinOrt VARCHAR(40), "
                                           "VereinName VARCHAR(80), Resultat INTEGER)"));
        datenbank.FuegeEin(QStringLiteral("fsschuetzen"), {QStringLiteral("Name"), QStringLiteral("Resultat")},
                           {{QStringLiteral("Muster"), QStringLiteral("95")}});
    }
    Oeffne();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_THAT(Meldungen().front().toStdString(), HasSubstr("Column unknown"));
    EXPECT_THAT(Meldungen().front().toStdString(), HasSubstr("ALTERSRANG"));
    EXPECT_EQ(Meldungen().front(), ClientMeldung());
    EXPECT_EQ(fenster->Modell().rowCount(), 0) << "no result open";
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Timer()->isActive());
    EXPECT_TRUE(fenster->Verbindung().IstOffen()) << "the attachment is sound, only the query fails";
}

// Text columns as long as Firebird allows in a row: the whole value is fetched, the grid paints
// what fits.
TEST_F(FeindlicheDatenbank, TextColumnsOf32000CharactersAreFetchedWholeAndTheGridStillPaints)
{
    // 40 rows are more than one page of 22 and fewer than two, so the second page has to overlap
    // the first.
    constexpr int zeilen = 40;
    {
        TEventDatenbank datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(QStringLiteral("CREATE TABLE fsschuetzen (Name VARCHAR(32000), Vorname VARCHAR(30), "
                                           "Jahrgang SMALLINT, AltersKat CHAR(3), VereinOrt VARCHAR(40), "
                                           "VereinName VARCHAR(32000), Resultat INTEGER, Altersrang SMALLINT)"));
        std::vector<TEventDatenbank::TZeile> werte;
        // The results fall from 1000 to 961, so row k of the table is also row k of the ranking.
        // The letter repeats after 26 rows; row 0 gets the As checked below.
        for (int k = 0; k < zeilen; ++k)
            werte.push_back({QString(32000, QChar(u'A' + k % 26)), QStringLiteral("V"), QStringLiteral("1980"),
                             QStringLiteral("E"), QStringLiteral("Ort"), QString(32000, QChar(u'\u00e9')),
                             QString::number(1000 - k), QStringLiteral("0")});
        datenbank.FuegeEin(QStringLiteral("fsschuetzen"),
                           {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Jahrgang"),
                            QStringLiteral("AltersKat"), QStringLiteral("VereinOrt"), QStringLiteral("VereinName"),
                            QStringLiteral("Resultat"), QStringLiteral("Altersrang")},
                           werte);
    }
    Oeffne();
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(Feld("AnzahlRecords")->text(), QString::number(zeilen));
    const TRangliste &ergebnis = fenster->Modell().Rangliste();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 32,000-character strings on a
    // failure.
    EXPECT_TRUE(ergebnis.Wert(0, kolonne_name) == QString(32000, u'A'));
    EXPECT_TRUE(ergebnis.Wert(zeilen - 1, kolonne_vereinname) == QString(32000, u'\u00e9'));
    // The model behind the grid hands out the first 1000 characters only, while the ranking keeps
    // all 32,000.
    EXPECT_EQ(Gitter()->model()->index(0, kolonne_name).data().toString(), QString(1000, u'A'));

    // grab() renders the window at once, so the long texts really pass through the painting code,
    // here for the first page and below for the second.
    EXPECT_FALSE(fenster->grab().isNull());
    Tick();
    // The last page is filled up backwards: 40 - 21 = 19, so it shows ranks 19 to 40 and repeats
    // 19 to 22.
    EXPECT_EQ(RangSpalte(), RangTexte(zeilen - 21, zeilen));
    EXPECT_FALSE(fenster->grab().isNull());
}

// Everyone with the same result: the order is the tie-break, then the name, then the first name,
// all of them with many equal values, and the pager goes through all 100,000 ranks.
TEST_F(FeindlicheDatenbank, HundredThousandEqualResultsKeepTheTieBreakOrderAndPageToTheEnd)
{
    constexpr int anzahl = 100000;
    std::vector<TSchuetze> schuetzen(anzahl);
    for (int k = 0; k < anzahl; ++k) {
        TSchuetze &s = schuetzen[k];
        s.resultat = 500;
        // Scatters 53 tie-break values and, below, 311 names over the rows. A pair of both returns
        // every 53 * 311 = 16,483 rows, so six or seven rows share it and the first name must
        // decide. Row 1 gets 7919 % 53 = 22 and N233.
        s.altersrang = int((k * 7919LL) % 53);
        // The LL is needed: 99,999 * 104,729 is above ten billion and would overflow an int.
        s.name = QStringLiteral("N%1").arg((k * 104729LL) % 311);
        // Padded to six digits, so the text order is the number order. Being unique, the first
        // name leaves no ties in the expected order.
        s.vorname = QStringLiteral("V%1").arg(k, 6, 10, QLatin1Char('0'));
    }
    {
        TEventDatenbank datenbank = TEventDatenbank::Anlegen(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        LegeSchuetzenTabelleAn(datenbank);
        FuegeSchuetzenEin(datenbank, schuetzen);
    }
    // folge[rang] is the index in schuetzen of the row expected at that rank, counted from 0.
    // Names sort as text, so N10 stands before N2.
    std::vector<int> folge(anzahl);
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int a, int b) {
        return std::tie(schuetzen[a].altersrang, schuetzen[a].name, schuetzen[a].vorname)
            < std::tie(schuetzen[b].altersrang, schuetzen[b].name, schuetzen[b].vorname);
    });

    Oeffne();
    ASSERT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(Feld("AnzahlRecords")->text(), QString::number(anzahl));
    const TRangliste &ergebnis = fenster->Modell().Rangliste();
    // The loop below asks for every one of these rows, so a shorter result ends the test here.
    ASSERT_EQ(ergebnis.ZeilenAnzahl(), anzahl);
    // Wrong rows are counted and reported once, which keeps a wrong order from printing up to
    // 100,000 failures.
    int falsch = 0;
    for (int rang = 0; rang < anzahl; ++rang) {
        const TSchuetze &s = schuetzen[folge[rang]];
        falsch += ergebnis.Wert(rang, kolonne_name) != s.name || ergebnis.Wert(rang, kolonne_vorname) != s.vorname;
    }
    EXPECT_EQ(falsch, 0) << "ranks out of tie-break order";
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));

    // Paging stops at rank 9999 as the window starts; the operator lets it run to the end.
    Feld("MaxRang")->setText(QString::number(anzahl));
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(23, 44));
    // Pages after the first, rounded up: 99,999 / 22 = 4545. One tick is already done and the loop
    // makes 4543 more, which leads to page 4545 with ranks 99,969 to 99,990. Only ten ranks are
    // left then, so the last page starts at 99,979 and repeats twelve.
    const int seiten = (anzahl - 22 + 21) / 22;
    for (int seite = 2; seite < seiten; ++seite)
        Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(anzahl - 22 - 9, anzahl - 10));
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(anzahl - 21, anzahl)) << "the last page, a full one";
    EXPECT_EQ(SichtbareZeilen(), std::make_pair(anzahl - 21, anzahl));
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22)) << "then the query runs again";
    EXPECT_EQ(SichtbareZeilen(), std::make_pair(1, 22));
    EXPECT_TRUE(Meldungen().isEmpty());
}
