/*
 * Tests the ranking query twice over: its text as a string, and its result against event databases
 * filled for each test. LegeEventAn lays out the database in a working directory, a connection
 * left at its default name runs the query there, and the rows and columns of the returned list are
 * compared. The directory has to exist before the connection runs, because the default name has no
 * folder.
 */
#include "results/RanglistenAbfrage.h"

#include <gmock/gmock.h>

#include "results/ResultatVerbindung.h"
#include "tests/support/EventFixture.h"
#include "tests/support/QStringDrucken.h"
#include "tools/EventDatenbank.h"

namespace {

QStringList Namen(const TRangliste &rangliste)
{
    QStringList namen;
    for (int zeile = 0; zeile < rangliste.ZeilenAnzahl(); ++zeile)
        namen.append(rangliste.Wert(zeile, kolonne_name).toString());
    return namen;
}

TSchuetze Schuetze(std::optional<int> resultat, QString name, QString vorname, int altersrang)
{
    TSchuetze s;
    s.resultat = resultat;
    s.name = std::move(name);
    s.vorname = std::move(vorname);
    s.altersrang = altersrang;
    return s;
}

} // namespace

TEST(RanglistenAbfrage, IsTheCompetitionSoftwaresTextByteForByte)
{
    // The comparison covers blanks and line breaks too: a reformatted query fails here even if the
    // database would answer it the same.
    EXPECT_EQ(RanglistenAbfrage(),
              QStringLiteral("SELECT Resultat, \n"
                             "Name,\n"
                             "Vorname,\n"
                             "Jahrgang,\n"
                             "AltersKat,\n"
                             "VereinOrt,\n"
                             "VereinName FROM fsschuetzen \n"
                             "WHERE Resultat > 0 \n"
                             "  ORDER BY Resultat DESC, \n"
                             "           Altersrang, Name, Vorname ;"));
}

TEST(RanglistenAbfrage, OrdersByResultThenTieBreakThenNameAndLeavesOutThoseWithoutResult)
{
    TArbeitsVerzeichnis verzeichnis;
    // Eight go in, five come out. 95 puts Bauer first; of the four with 90, Zuber leads with
    // Altersrang 1, then the three with 2 go by name, and the two Abt by first name, Kai before
    // Max although Max was inserted first. 0 and -5 fail Resultat > 0, and so does the missing
    // result, since a comparison with NULL is not true in SQL.
    LegeEventAn(verzeichnis,
                {
                    Schuetze(90, QStringLiteral("Zeller"), QStringLiteral("Ann"), 2),
                    Schuetze(0, QStringLiteral("Null"), QStringLiteral("Otto"), 0),
                    Schuetze(95, QStringLiteral("Bauer"), QStringLiteral("Eva"), 0),
                    Schuetze(std::nullopt, QStringLiteral("Leer"), QStringLiteral("Lea"), 0),
                    Schuetze(90, QStringLiteral("Abt"), QStringLiteral("Max"), 2),
                    Schuetze(-5, QStringLiteral("Minus"), QStringLiteral("Mia"), 0),
                    Schuetze(90, QStringLiteral("Abt"), QStringLiteral("Kai"), 2),
                    Schuetze(90, QStringLiteral("Zuber"), QStringLiteral("Ida"), 1),
                });
    TResultatVerbindung verbindung;
    TRangliste rangliste = verbindung.FuehreRanglisteAus();

    EXPECT_THAT(Namen(rangliste), testing::ElementsAre("Bauer", "Zuber", "Abt", "Abt", "Zeller"));
    EXPECT_EQ(rangliste.Wert(2, kolonne_vorname), u"Kai");
    EXPECT_EQ(rangliste.Wert(3, kolonne_vorname), u"Max");
    EXPECT_THAT(rangliste.SpaltenAnzahl(), 7);
    EXPECT_EQ(rangliste.ZeilenNr(), 1) << "the result opens on its first row";
}

TEST(RanglistenAbfrage, ColumnsComeInQueryOrderWithTheNamesTheDatabaseReports)
{
    TArbeitsVerzeichnis verzeichnis;
    // Without competitors the result is still open and knows its columns; its row number is then 0
    // instead of 1.
    LegeEventAn(verzeichnis, {});
    TResultatVerbindung verbindung;
    TRangliste rangliste = verbindung.FuehreRanglisteAus();

    ASSERT_TRUE(rangliste.IstOffen());
    EXPECT_EQ(rangliste.ZeilenAnzahl(), 0);
    EXPECT_EQ(rangliste.ZeilenNr(), 0);
    QStringList namen;
    for (int spalte = 0; spalte < rangliste.SpaltenAnzahl(); ++spalte)
        namen.append(rangliste.SpaltenName(spalte));
    EXPECT_THAT(
        namen, testing::ElementsAre("RESULTAT", "NAME", "VORNAME", "JAHRGANG", "ALTERSKAT", "VEREINORT", "VEREINNAME"));
}

TEST(RanglistenAbfrage, SeesRowsCommittedSinceTheLastRun)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, Rangfolge(3));
    TResultatVerbindung verbindung;
    EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 3);

    {
        // The block ends this second connection before the ranking runs again on the first one. 3
        // rows and 2 new ones make 5; a transaction still holding the snapshot of the first run
        // could go on showing 3.
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        FuegeSchuetzenEin(datenbank, Rangfolge(2), 100);
    }
    EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 5);
}
