/*
 * Opens the ranking window on different FCONFIG.DAT, language and Rangliste.ini files and checks
 * how far start-up gets and what it has set by then. The files are written before the window
 * opens, because start-up is what reads them; loops open the window anew for each case. Results
 * are read from the column titles, the scroll bars, the settings, the connection and the messages.
 * An inactive page timer is the sign that start-up stopped before its end.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gmock/gmock.h>

#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/JpegSchreiber.h"

namespace {

// Builds a language table in which the line number is the key: 600 lines, all empty but 354 and
// 355, which hold the titles of columns 1 and 2. The texts are raw bytes, so the caller picks
// their encoding.
QByteArray SprachdateiMitTiteln(const char *name, const char *vorname)
{
    QByteArray datei;
    for (int k = 1; k <= 600; ++k)
        datei += (k == 354 ? QByteArray(name) : k == 355 ? QByteArray(vorname) : QByteArray()) + "\r\n";
    return datei;
}

} // namespace

class StartEinstellungen : public TFensterTest
{
protected:
    QScrollArea *RollFlaeche() const { return Steuerelement<QScrollArea>("RollFlaeche"); }
    QString Titel(int spalte) const { return Gitter()->model()->headerData(spalte, Qt::Horizontal).toString(); }
};

TEST_F(StartEinstellungen, AFileWithOnlyTheLanguageCodeChoosesTheLanguageAndLeavesTheRestAtDefaults)
{
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), "2\r\n");
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), SprachdateiMitTiteln("Name", "Vorname"));
    // A lone 0xE9 is é in the Windows code page but no valid UTF-8; the title below is right only
    // if the table is decoded from that code page.
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.FRA"), SprachdateiMitTiteln("Nom", "Pr\xe9nom"));
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    // Grabbing paints the grid at once, so the titles are read after a paint without waiting for
    // the event loop.
    Gitter()->viewport()->grab();
    EXPECT_EQ(Titel(1), "Nom");
    EXPECT_EQ(Titel(2), "Prénom");
    EXPECT_EQ(fenster->Verbindung().Datenbank(), "fs.fdb");
    EXPECT_FALSE(fenster->einstellungen.roll_balken);
    EXPECT_EQ(fenster->einstellungen.save_dir, "i:\\");
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_TRUE(Timer()->isActive());
}

// An installation copied from a Windows disk, where the names' case does not count.
TEST_F(StartEinstellungen, TheInstallationsFilesAreFoundInAnyLetterCase)
{
    // FCONFIG.DAT and Rangliste.ini are written in lower case here, unlike in the other tests. On
    // a file system that tells case apart, a lookup by exact name would miss them.
    verzeichnis.Schreibe(QStringLiteral("fconfig.dat"), "2\r\n");
    verzeichnis.Schreibe(QStringLiteral("sprach_tabelle.fra"), SprachdateiMitTiteln("Nom", "Pr\xe9nom"));
    verzeichnis.Schreibe(QStringLiteral("SPONSORING1.JPG"), KodiereJpeg(Einfarbig(QSize(100, 30), Qt::red)));
    verzeichnis.Schreibe(QStringLiteral("rangliste.ini"), "[Anzeige]\nSkalierung=1.5\n");
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    Gitter()->viewport()->grab();
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(Titel(1), "Nom");
    EXPECT_EQ(Titel(2), "Prénom");
    const QImage sponsor = Steuerelement<QLabel>("Image2")->pixmap().toImage();
    // A null image has no pixel to read, so the test must end here instead of going on to the
    // colour.
    ASSERT_FALSE(sponsor.isNull());
    // JPEG is lossy, so the colour is compared roughly, and in the middle of the image, away from
    // its edges.
    EXPECT_TRUE(FarbeEtwa(sponsor.pixel(sponsor.width() / 2, sponsor.height() / 2), Qt::red));
    EXPECT_EQ(fenster->Anzeige().skalierung, 1.5);
}

TEST_F(StartEinstellungen, OnlyAYAloneOnLine17GivesScrollBarsToAWindowSmallerThanItsContent)
{
    const std::pair<QByteArray, bool> faelle[] = {
        {"Y", true}, {"y", false}, {"Yes", false}, {"Y ", false}, {"N", false}};
    for (const auto &[zeile, rollen] : faelle) {
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{1, "1"}, {6, "0"}, {17, zeile}, {19, "0"}}));
        Oeffne();
        fenster->resize(640, 480);
        // The resize reaches the layout and the scroll bars through events, so these must run
        // before visibility is read.
        QApplication::processEvents();
        EXPECT_EQ(fenster->einstellungen.roll_balken, rollen) << zeile.constData();
        EXPECT_EQ(RollFlaeche()->horizontalScrollBar()->isVisible(), rollen) << zeile.constData();
        EXPECT_EQ(RollFlaeche()->verticalScrollBar()->isVisible(), rollen) << zeile.constData();
        // At this size the bars are hidden even with "Y": the setting allows them where needed and
        // does not force them on.
        fenster->resize(1262, 757);
        QApplication::processEvents();
        EXPECT_FALSE(RollFlaeche()->horizontalScrollBar()->isVisible()) << "the whole layout fits";
    }
}

TEST_F(StartEinstellungen, ADatabaseFolderConnectsDuringStartUp)
{
    QDir(verzeichnis.Pfad()).mkdir(QStringLiteral("Schiessen"));
    TArbeitsVerzeichnis datenbankOrt;
    LegeEventAn(datenbankOrt, Rangfolge(25));
    const QByteArray ordner = datenbankOrt.Pfad().toLocal8Bit();
    QDir::setCurrent(verzeichnis.Pfad());
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{1, "1"}, {6, "0"}, {14, ordner}, {19, "0"}}));

    // Built here and not by Oeffne, so that the connection can be checked between construction and
    // show.
    fenster = std::make_unique<TSFSchuetzen>();
    WarteAufDatenbank();
    EXPECT_TRUE(fenster->Verbindung().IstOffen()) << "before the window is shown";
    EXPECT_EQ(fenster->Verbindung().Datenbank(), datenbankOrt.Pfad(QStringLiteral("fs.fdb")));
    fenster->show();
    WarteAufDatenbank();
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "25");
    EXPECT_TRUE(Timer()->isActive());
}

TEST_F(StartEinstellungen, AMissingDatabaseInTheFolderIsReportedTwiceAndTheTimerNeverStarts)
{
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"),
                         FconfigDatei({{1, "1"}, {6, "0"}, {14, "Schiessen\\"}, {19, "0"}}));
    Oeffne();
    EXPECT_EQ(fenster->Verbindung().Datenbank(), "Schiessen\\\\fs.fdb") << "the backslash is doubled, as built";
    EXPECT_EQ(Meldungen().size(), 1) << "start-up and first show fail alike; the box shows the one message";
    SchliesseMeldung();
    EXPECT_FALSE(Timer()->isActive()) << "start-up stopped before the timer";
    // Closing the one box leaves nothing, so no second message was waiting behind it.
    EXPECT_TRUE(Meldungen().isEmpty());
}

TEST_F(StartEinstellungen, ANonIntegerCountStopsStartUpWhereItStands)
{
    struct TFall
    {
        int zeile;
        bool rollBalkenSchonAngewandt;
    };
    LegeEventAn(verzeichnis, Rangfolge(1));
    for (const TFall &fall : {TFall{6, false}, TFall{19, true}}) {
        // Language 2 and the folder "nirgends" would change the titles and the database if
        // start-up got that far, so the unchanged values below mean something.
        std::map<int, QByteArray> zeilen{{1, "2"}, {6, "0"}, {14, "nirgends"}, {17, "Y"}, {19, "0"}};
        // Replaces the good "0" of the line under test. The byte 0xF6 must come out as ö in the
        // message.
        zeilen[fall.zeile] = "zw\xf6lf";
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei(zeilen));
        verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.FRA"), SprachdateiMitTiteln("Nom", "Prenom"));
        Oeffne();
        Gitter()->viewport()->grab();
        ASSERT_FALSE(Meldungen().isEmpty());
        EXPECT_EQ(Meldungen().front(), "''zwölf'' ist kein gültiger Integer-Wert.") << fall.zeile;
        EXPECT_FALSE(Timer()->isActive());
        EXPECT_EQ(fenster->Verbindung().Datenbank(), "fs.fdb") << "the database location was not set";
        EXPECT_EQ(fenster->einstellungen.roll_balken, fall.rollBalkenSchonAngewandt);
        EXPECT_EQ(Titel(1), "NAME") << "the language table was not loaded";
        SchliesseMeldung();
    }
}

TEST_F(StartEinstellungen, LinesAfterTheTwentiethAreIgnoredAndAnEmptyFileGivesTheDefaults)
{
    LegeEventAn(verzeichnis, Rangfolge(2));
    for (const QByteArray &datei :
         {FconfigDatei({{1, "3"}, {6, "12"}, {14, ""}, {17, "Y"}, {19, "4"}, {21, "x"}, {25, "y"}}, 25),
          QByteArray()}) {
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), datei);
        Oeffne();
        EXPECT_TRUE(Meldungen().isEmpty());
        EXPECT_TRUE(Timer()->isActive());
        EXPECT_EQ(Feld("AnzahlRecords")->text(), "2");
    }
    EXPECT_EQ(fenster->einstellungen.anzahl_vereine, 0);
    EXPECT_EQ(fenster->einstellungen.save_file_nr, 0);
}

// Whatever fails in Rangliste.ini may concern [Datenbank] as well: the display shows no database
// rather than one that may not be the event's, such as the fs.fdb of the working folder.
TEST_F(StartEinstellungen, DeploymentSettingsThatCannotBeUsedStopStartUpAndOpenNoDatabase)
{
    // File contents and a part of the message each must give. The last case lies outside
    // [Datenbank] and stops the database all the same.
    const std::pair<QByteArray, const char *> faelle[] = {
        {"[Datenbank]\nServer\n", "Rangliste.ini, Zeile 2"},
        {"[Datenbank]\nServer=localhost\nPasswort=Geheim-4711\n", "chmod 600 Rangliste.ini"},
        {"[Datenbank]\nHost=localhost\n", "unbekannter Schlüssel Host"},
        {"[Datenbank]\nPort=70000\n", "Port \"70000\" ist keine Portnummer"},
        {"[Anzeige]\nSkalierung=riesig\n", "Skalierung"},
    };
    // A readable fs.fdb lies in the working folder, so an empty count below means that it was left
    // alone, not that it was missing.
    LegeEventAn(verzeichnis, Rangfolge(2));
    for (const auto &[inhalt, meldung] : faelle) {
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), inhalt);
        // Mode 604 lets other users read the file. The case with a password is refused for that;
        // the others hold none and are refused for their content.
        QFile::setPermissions(verzeichnis.Pfad(QStringLiteral("Rangliste.ini")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        Oeffne();
        const QStringList meldungen = Meldungen();
        // One message for the fault and one for its consequence; front and back below rely on
        // exactly two.
        ASSERT_EQ(meldungen.size(), 2) << inhalt.constData() << meldungen.join(QLatin1Char('|')).toStdString();
        EXPECT_THAT(meldungen.front().toStdString(), testing::HasSubstr(meldung));
        EXPECT_EQ(meldungen.back(),
                  "Die Anzeige öffnet keine Datenbank, bis Rangliste.ini berichtigt und die Anzeige "
                  "neu gestartet ist.");
        EXPECT_THAT(Meldungen().join(QLatin1Char('\n')).toStdString(), testing::Not(testing::HasSubstr("Geheim-4711")));
        EXPECT_FALSE(Timer()->isActive());
        EXPECT_FALSE(fenster->Verbindung().IstOffen());
        EXPECT_EQ(Feld("AnzahlRecords")->text(), "") << "the working folder's fs.fdb is not shown";
    }
}
