/*
 * Tests the life of a connection to the results database: it opens on the first run of the query,
 * stays open when only the query fails, closes when it gets new connection data, and tries again
 * on the next run after a failed connect. Failures arrive as TDatenbankFehler, and the tests read
 * their text as well as their type. The last test runs a table of failures through one helper and
 * compares the whole first line of the message, then looks for a part of the client's text below
 * it.
 */
#include "results/ResultatVerbindung.h"

#include <vector>

#include <QDir>

#include <gmock/gmock.h>

#include "results/DatenbankFehler.h"
#include "tests/support/EventFixture.h"
#include "tests/support/QStringDrucken.h"
#include "tools/EventDatenbank.h"

using testing::HasSubstr;

TEST(ResultatVerbindung, ConnectsOnlyWhenTheQueryFirstRuns)
{
    TArbeitsVerzeichnis verzeichnis;
    TResultatVerbindung verbindung;
    EXPECT_EQ(verbindung.Datenbank(), "fs.fdb");
    EXPECT_FALSE(verbindung.IstOffen());
    // The database is created only after the connection object, so a constructor that already
    // connected would find no file.
    LegeEventAn(verzeichnis, Rangfolge(1));
    EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 1);
    EXPECT_TRUE(verbindung.IstOffen());
}

TEST(ResultatVerbindung, AMissingDatabaseIsReportedWithTheClientsMessageAndRetriedOnTheNextRun)
{
    TArbeitsVerzeichnis verzeichnis;
    TResultatVerbindung verbindung;
    try {
        verbindung.FuehreRanglisteAus();
        // FAIL returns from the test at once, so the checks below the catch run only after the
        // expected exception.
        FAIL() << "a missing database must fail";
    } catch (const TDatenbankFehler &fehler) {
        EXPECT_THAT(fehler.what(), HasSubstr("fs.fdb"));
    }
    EXPECT_FALSE(verbindung.IstOffen());

    // The same object is used again: the failed attempt must leave nothing behind that keeps the
    // next run from connecting.
    LegeEventAn(verzeichnis, Rangfolge(4));
    EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 4);
}

TEST(ResultatVerbindung, AMissingTableIsTheDatabasesError)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, {});
    {
        // The block closes this connection before the query runs, so that the table is gone and
        // nothing else is attached to the database.
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(QStringLiteral("DROP TABLE fsschuetzen"));
    }
    TResultatVerbindung verbindung;
    // EXPECT_THROW sees only the type. The inner catch therefore checks the text and throws the
    // same exception on for the outer check. The name is in capitals because Firebird folds
    // unquoted names to upper case.
    EXPECT_THROW(
        {
            try {
                verbindung.FuehreRanglisteAus();
            } catch (const TDatenbankFehler &fehler) {
                EXPECT_THAT(fehler.what(), HasSubstr("FSSCHUETZEN"));
                throw;
            }
        },
        TDatenbankFehler);
    EXPECT_TRUE(verbindung.IstOffen()) << "a failed query does not drop a healthy attachment";
}

TEST(ResultatVerbindung, AClientLibraryThatCannotBeLoadedIsAConnectionError)
{
    TArbeitsVerzeichnis verzeichnis;
    TVerbindungsDaten daten;
    daten.clientBibliothek = QStringLiteral("libkeinfbclient.so");
    TResultatVerbindung verbindung(daten);
    try {
        // No event is laid out for this test: the library is missing before a database file could
        // matter, and the message has to name the library.
        verbindung.Oeffne();
        FAIL() << "loading a missing library must fail";
    } catch (const TDatenbankFehler &fehler) {
        EXPECT_THAT(fehler.what(), HasSubstr("Firebird-Clientbibliothek \"libkeinfbclient.so\""));
    }
}

TEST(ResultatVerbindung, NamesAServerDatabaseAsHostPortAndPath)
{
    TVerbindungsDaten daten;
    // Only the server is set, so the 3050 in the expected name is the default port. Without a
    // server the name is the bare database name, as the last check shows.
    daten.server = QStringLiteral("localhost");
    TResultatVerbindung verbindung(daten);
    verbindung.SetzeDatenbank(QStringLiteral("D:\\Schiessen\\fs.fdb"));
    EXPECT_EQ(verbindung.VerbindungsName(), "localhost/3050:D:\\Schiessen\\fs.fdb");
    EXPECT_EQ(TResultatVerbindung().VerbindungsName(), "fs.fdb");
}

TEST(ResultatVerbindung, NewConnectionDataCloseTheAttachmentAndApplyFromTheNextConnect)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, Rangfolge(2));
    TResultatVerbindung verbindung;
    ASSERT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 2);

    TVerbindungsDaten andere;
    andere.clientBibliothek = QStringLiteral("libkeinfbclient.so");
    // The attachment made with the old data must not serve another query: it is closed here at
    // once, and the new library name shows its effect only on the next run.
    verbindung.SetzeVerbindungsDaten(andere);
    EXPECT_FALSE(verbindung.IstOffen());
    try {
        verbindung.FuehreRanglisteAus();
        FAIL() << "the other client library is missing";
    } catch (const TDatenbankFehler &fehler) {
        EXPECT_THAT(fehler.what(), HasSubstr("libkeinfbclient.so"));
    }

    // Default data again: the failed load of the other library must not keep the usual one from
    // being used.
    verbindung.SetzeVerbindungsDaten({});
    EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 2);
}

namespace {

// One row of the table below: where the database name comes from, and the message its failure must
// give. tabelleFehlt also tells whether the connection is expected to be open afterwards.
struct TMeldungsFall
{
    const char *name;
    QString db_dir;         // line 14 of FCONFIG.DAT
    TZeile14 zeile14;       // how far FCONFIG.DAT was read
    bool tabelleFehlt;      // the database is there, without the results table
    QString ersteZeile;     // what failed, with which database and where its name comes from
    const char *clientText; // part of the client's text below it; none: the client is not asked
};

// Returns the text of the failure, whichever of the two calls throws it: setting the place can
// fail already, while a missing table shows only when the query runs. ADD_FAILURE stands here
// because FAIL contains a plain return, which does not compile in a function with a result. If
// nothing fails, the text is empty.
std::string Fehler(TResultatVerbindung &verbindung, const QString &db_dir, TZeile14 zeile14)
{
    try {
        verbindung.SetzeDatenbankOrt(db_dir, zeile14);
        verbindung.FuehreRanglisteAus();
    } catch (const TDatenbankFehler &fehler) {
        return fehler.what();
    }
    ADD_FAILURE() << "no failure";
    return {};
}

} // namespace

// The client's text says what the client met, not where the name it was given came from: the first
// line says that, the client's text follows on the next.
TEST(ResultatVerbindung, AFailureNamesTheDatabaseAndWhereItsNameComesFromAboveTheClientsText)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, {});
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(QStringLiteral("DROP TABLE fsschuetzen"));
    }
    // An empty folder beside a database that exists but lacks its table: the cases can so tell a
    // failed open from a failed query.
    const QString leer = verzeichnis.Pfad(QStringLiteral("leer"));
    ASSERT_TRUE(QDir().mkdir(leer));
    std::vector<TMeldungsFall> faelle{
        {"a folder on line 14 without the database", leer, TZeile14::gelesen, false,
         QStringLiteral("Die Datenbank \"%1/fs.fdb\" (Ordner aus Zeile 14 von FCONFIG.DAT) kann nicht geöffnet werden:")
             .arg(leer),
         "fs.fdb"},
        {"line 14 empty and no database in the working folder", QString(), TZeile14::gelesen, false,
         QStringLiteral(
             "Die Datenbank \"fs.fdb\" im Arbeitsordner \"%1\" (Zeile 14 von FCONFIG.DAT ist leer) kann nicht "
             "geöffnet werden:")
             .arg(leer),
         "fs.fdb"},
        {"FCONFIG.DAT ends before line 14", QString(), TZeile14::dateiEndet, false,
         QStringLiteral("Die Datenbank \"fs.fdb\" im Arbeitsordner \"%1\" (FCONFIG.DAT endet vor Zeile 14) kann "
                        "nicht geöffnet werden:")
             .arg(leer),
         "fs.fdb"},
        {"no FCONFIG.DAT", QString(), TZeile14::keineDatei, false,
         QStringLiteral("Die Datenbank \"fs.fdb\" im Arbeitsordner \"%1\" (kein lesbares FCONFIG.DAT) kann nicht "
                        "geöffnet werden:")
             .arg(leer),
         "fs.fdb"},
        {"a database without the results table", verzeichnis.Pfad(), TZeile14::gelesen, true,
         QStringLiteral(
             "Die Rangliste kann nicht aus der Datenbank \"%1\" (Ordner aus Zeile 14 von FCONFIG.DAT) gelesen "
             "werden:")
             .arg(verzeichnis.Pfad(QStringLiteral("fs.fdb"))),
         "FSSCHUETZEN"},
    };
#ifndef Q_OS_WIN
    // The client would take the drive letter for a host on the network.
    faelle.push_back(
        {"a drive letter on a system without drive letters", QStringLiteral("D:\\Schiessen"), TZeile14::gelesen, false,
         QStringLiteral("Die Datenbank \"D:\\Schiessen\\fs.fdb\" (Ordner aus Zeile 14 von FCONFIG.DAT) kann "
                        "nicht geöffnet werden: ein Ordner mit Laufwerkbuchstaben liegt auf einem Windows-PC, "
                        "und dieses System kennt keine Laufwerke. In Rangliste.ini muss im Abschnitt "
                        "[Datenbank] als Server der PC gesetzt sein, dessen Firebird-Server die Datenbank hält"),
         nullptr});
#endif
    for (const TMeldungsFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Line 14 empty: the working folder is the empty one.
        QDir::setCurrent(fall.db_dir.isEmpty() ? leer : verzeichnis.Pfad());
        TResultatVerbindung verbindung;
        // Splitting an empty text still gives one empty entry, so front() is valid even when
        // Fehler has reported that nothing failed.
        const QStringList zeilen =
            QString::fromStdString(Fehler(verbindung, fall.db_dir, fall.zeile14)).split(QLatin1Char('\n'));
        EXPECT_EQ(zeilen.front(), fall.ersteZeile);
        // Where the client is not asked, the message must be a single line, without an empty
        // second one.
        if (fall.clientText) {
            ASSERT_GE(zeilen.size(), 2);
            EXPECT_THAT(zeilen.mid(1).join(QLatin1Char('\n')).toStdString(), HasSubstr(fall.clientText));
        } else {
            EXPECT_EQ(zeilen.size(), 1);
        }
        // Only the missing table is met after a successful connect, so only that case leaves the
        // connection open.
        EXPECT_EQ(verbindung.IstOffen(), fall.tabelleFehlt);
    }
}
