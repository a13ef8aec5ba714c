#include <map>
#include <vector>

#include <QMessageBox>

#include <gmock/gmock.h>

#include "display/FehlerMelder.h"
#include "results/Bereitstellung.h"
#include "results/RanglistenAbfrage.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/Einstellungen.h"
#include "settings/RanglisteIni.h"
#include "settings/SprachTabelle.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"

namespace {

constexpr qsizetype zehnMB = 10 * 1024 * 1024;

// Lines 2 to 20 of that file, for a first line of one's own.
QByteArray FconfigDateiAbZeile2()
{
    return FconfigDatei().mid(FconfigDatei().indexOf('\n') + 1);
}

struct TEinstellungsErgebnis
{
    int sprache = 0;
    qint32 anzahl_vereine = 0;
    QString save_dir = QStringLiteral("i:\\");
    QString db_dir;
    bool roll_balken = false;
    qint32 save_file_nr = 0;
    QString fehler; // the message of the conversion error, empty when the file was read to its end
};

const TEinstellungsErgebnis standardWerte{};
const TEinstellungsErgebnis typischeWerte{1, 12, QStringLiteral("C:\\Sicherung"), QStringLiteral("D:\\Schiessen"), true,
                                          4, {}};

TEinstellungsErgebnis Mit(TEinstellungsErgebnis ergebnis, void (*aendere)(TEinstellungsErgebnis &))
{
    aendere(ergebnis);
    return ergebnis;
}

struct TEinstellungsFall
{
    const char *name;
    QByteArray inhalt;
    TEinstellungsErgebnis ergebnis;
};

TEinstellungsErgebnis LiesEinstellungen()
{
    TEinstellungen einstellungen;
    TSprachTabelle sprachTabelle;
    TEinstellungsErgebnis ergebnis;
    try {
        LeseEinstellungen(einstellungen, sprachTabelle, {});
    } catch (const std::runtime_error &fehler) {
        ergebnis.fehler = QString::fromUtf8(fehler.what());
    }
    ergebnis.sprache = sprachTabelle.akt_sprache;
    ergebnis.anzahl_vereine = einstellungen.anzahl_vereine;
    ergebnis.save_dir = einstellungen.save_dir;
    ergebnis.db_dir = einstellungen.db_dir;
    ergebnis.roll_balken = einstellungen.roll_balken;
    ergebnis.save_file_nr = einstellungen.save_file_nr;
    return ergebnis;
}

// Files that no installation writes but a broken disk, an editor or another program may leave.
TEST(FeindlicheDateien, EverySettingsFileIsReadToItsOutcomeAndNoneCrashesOrHangs)
{
    const QByteArray zehnMBEinsen(zehnMB, '1');
    const std::vector<TEinstellungsFall> faelle{
        {"0 bytes", "", standardWerte},
        // The code is read as a word of at most 32 bytes: 32 sevens are no 32-bit number.
        {"a 10 MB language code line", QByteArray(zehnMB, '7') + "\r\n" + FconfigDateiAbZeile2(),
         Mit(typischeWerte, [](TEinstellungsErgebnis &e) { e.sprache = 0; })},
        {"a 10 MB save folder", FconfigDatei({{9, QByteArray(zehnMB, 'x')}}),
         Mit(typischeWerte, [](TEinstellungsErgebnis &e) { e.save_dir = QString(zehnMB, u'x'); })},
        {"a 10 MB club count", FconfigDatei({{6, zehnMBEinsen}}),
         Mit(standardWerte,
             [](TEinstellungsErgebnis &e) {
                 e.sprache = 1;
                 e.save_dir.clear(); // not reached: the window's start value
                 e.fehler = QStringLiteral("''%1'' ist kein gültiger Integer-Wert").arg(QString(zehnMB, u'1'));
             })},
        // NUL is a byte up to 0x20, skipped before the code like a blank; in a text line it is text.
        {"NUL bytes in text lines",
         FconfigDatei({{1,
                        QByteArray("\0\0"
                                   "2",
                                   3)},
                       {9, QByteArray("C:\\Si\0chern", 11)}}),
         Mit(typischeWerte,
             [](TEinstellungsErgebnis &e) {
                 e.sprache = 2;
                 e.save_dir = QStringLiteral("C:\\Si") + QChar(u'\0') + QStringLiteral("chern");
             })},
        // The message is a C string: the NUL must not cut it off.
        {"a NUL byte in the club count",
         FconfigDatei({{6,
                        QByteArray("1\0"
                                   "2",
                                   3)}}),
         Mit(standardWerte,
             [](TEinstellungsErgebnis &e) {
                 e.sprache = 1;
                 e.save_dir.clear();
                 e.fehler = QStringLiteral("''1\u24002'' ist kein gültiger Integer-Wert");
             })},
        {"only CRs", QByteArray(1000, '\r'), standardWerte},
        // Without LF the whole file is the code's line: the code is read, the rest of it skipped.
        {"CRs as the only line ends", FconfigDatei().replace("\r\n", "\r"),
         Mit(standardWerte, [](TEinstellungsErgebnis &e) { e.sprache = 1; })},
        {"a Ctrl-Z first", "\x1A" + FconfigDatei(), standardWerte},
        // The files are ANSI: what would be broken UTF-8 is plain Windows-1252 text.
        {"invalid UTF-8", FconfigDatei({{9, "C:\\\xC3\x28\xE2\x82"}, {14, "D:\\Sch\xC3\xBCtzen"}}),
         Mit(typischeWerte,
             [](TEinstellungsErgebnis &e) {
                 e.save_dir = QStringLiteral("C:\\Ã(â‚");
                 e.db_dir = QStringLiteral("D:\\SchÃ¼tzen");
             })},
        // The five bytes Windows-1252 leaves undefined become the C1 controls, as on Windows.
        {"Windows-1252 high bytes", FconfigDatei({{9, "\x80\x8A\x9F\xA0\xE9\xFF"}, {14, "\x81\x8D\x8F\x90\x9D"}}),
         Mit(typischeWerte,
             [](TEinstellungsErgebnis &e) {
                 e.save_dir = QStringLiteral("€ŠŸ\u00A0éÿ");
                 e.db_dir = QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
             })},
    };
    for (const TEinstellungsFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), fall.inhalt);
        const TEinstellungsErgebnis ist = LiesEinstellungen();
        EXPECT_EQ(ist.sprache, fall.ergebnis.sprache);
        EXPECT_EQ(ist.anzahl_vereine, fall.ergebnis.anzahl_vereine);
        EXPECT_TRUE(ist.save_dir == fall.ergebnis.save_dir) << ist.save_dir.left(80).toStdString();
        EXPECT_EQ(ist.db_dir, fall.ergebnis.db_dir);
        EXPECT_EQ(ist.roll_balken, fall.ergebnis.roll_balken);
        EXPECT_EQ(ist.save_file_nr, fall.ergebnis.save_file_nr);
        EXPECT_TRUE(ist.fehler == fall.ergebnis.fehler) << ist.fehler.left(80).toStdString();
    }
}

struct TSprachFall
{
    const char *name;
    QByteArray inhalt;
    std::map<int, QString> zeilen; // every other line is empty
};

TEST(FeindlicheDateien, EveryLanguageFileIsReadToItsOutcomeAndNoneCrashesOrHangs)
{
    const std::vector<TSprachFall> faelle{
        {"0 bytes", "", {}},
        {"a 10 MB line",
         QByteArray(353, '\n') + QByteArray(zehnMB, 'W') + "\r\nVorname\r\n",
         {{354, QString(zehnMB, u'W')}, {355, QStringLiteral("Vorname")}}},
        {"NUL bytes",
         QByteArray("Na\0me\r\n\0\r\n", 10),
         {{1, QStringLiteral("Na") + QChar(u'\0') + QStringLiteral("me")}, {2, QString(QChar(u'\0'))}}},
        {"only CRs", QByteArray(1000, '\r'), {}},
        {"CRs as the only line ends", "Name\rVorname\r", {{1, QStringLiteral("NameVorname")}}},
        {"a Ctrl-Z first", "\x1AName\r\nVorname\r\n", {}},
        {"invalid UTF-8",
         "\xC3\x28 \xE2\x82\r\nSch\xC3\xBCtze\r\n",
         {{1, QStringLiteral("Ã( â‚")}, {2, QStringLiteral("SchÃ¼tze")}}},
        {"Windows-1252 high bytes",
         "\x80\x8A\x9F\xA0\xE9\xFF\r\n\x81\x8D\x8F\x90\x9D\r\n",
         {{1, QStringLiteral("€ŠŸ\u00A0éÿ")}, {2, QStringLiteral("\u0081\u008D\u008F\u0090\u009D")}}},
    };
    for (const TSprachFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"), fall.inhalt);
        TSprachTabelle tabelle;
        tabelle.LadeSprachTabelle(sprache_deutsch);
        for (int k = 1; k <= sprach_tabelle_laenge; ++k) {
            const auto zeile = fall.zeilen.find(k);
            const QString erwartet = zeile != fall.zeilen.end() ? zeile->second : QString();
            EXPECT_TRUE(tabelle.FeldText[k] == erwartet)
                << "line " << k << ": " << tabelle.FeldText[k].left(80).toStdString();
        }
    }
}

// A message is a C string: a NUL from the file must not cut off the reason after it.
TEST(FeindlicheDateien, ANulInTheDeploymentFileShowsInTheMessageInsteadOfEndingIt)
{
    struct TIniFall
    {
        const char *name;
        QByteArray inhalt;
        QString meldung;
    };
    const QString nul(QChar(u'\u2400'));
    const TIniFall faelle[] = {
        {"a key given twice", QByteArray("[Datenbank]\nPo\0rt=1\npo\0rt=2\n", 28),
         QStringLiteral("Rangliste.ini, Zeile 3: der Schlüssel po") + nul
             + QStringLiteral("rt steht zweimal im Abschnitt")},
        {"a key [Anzeige] does not know", QByteArray("[Anzeige]\nGroe\0sse=3\n", 21),
         QStringLiteral("Rangliste.ini, [Anzeige]: unbekannter Schlüssel Groe") + nul
             + QStringLiteral("sse (bekannt sind Skalierung, Vollbild, Bildschirm)")},
        {"a port that is none",
         QByteArray("[Datenbank]\nPort=30\0"
                    "50\n",
                    23),
         QStringLiteral("Rangliste.ini, [Datenbank]: Port \"30") + nul
             + QStringLiteral("50\" ist keine Portnummer von 1 bis 65535")},
    };
    for (const TIniFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TArbeitsVerzeichnis verzeichnis;
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), fall.inhalt);
        QString meldung;
        try {
            const TRanglisteIni ini;
            LeseVerbindungsDaten(ini);
            LeseAnzeigeEinstellungen(ini);
        } catch (const std::runtime_error &fehler) {
            meldung = QString::fromUtf8(fehler.what());
        }
        EXPECT_EQ(meldung, fall.meldung);
    }
}

// The same files in the running display: what it shows of them, and that it shows it at once.
class FeindlicheDateienImFenster : public TFensterTest
{
protected:
    QMessageBox *Box() const { return const_cast<QMessageBox *>(fenster->Melder().OffeneMeldung()); }
};

// Quoted whole, the line made a box that took Qt a minute to lay out, with the display frozen.
TEST_F(FeindlicheDateienImFenster, A10MbClubCountIsReportedInABoxOfAFewLines)
{
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{6, QByteArray(zehnMB, '1')}}));
    Oeffne();
    ASSERT_NE(Box(), nullptr);
    const QString meldung = QStringLiteral("''%1'' ist kein gültiger Integer-Wert").arg(QString(zehnMB, u'1'));
    EXPECT_EQ(Box()->text(), meldung.left(600) + QChar(u'\u2026') + meldung.right(300) + u'.');
    EXPECT_FALSE(Box()->grab().isNull());
    EXPECT_FALSE(Timer()->isActive()) << "a start-up failure";
}

TEST_F(FeindlicheDateienImFenster, MarkupInALineIsShownAsWrittenNotAsHtml)
{
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{6, "<b>zw\xF6lf</b>"}}));
    Oeffne();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->text(), QStringLiteral("''<b>zwölf</b>'' ist kein gültiger Integer-Wert."));
    EXPECT_EQ(Box()->textFormat(), Qt::PlainText);
}

// The client takes the name as a C string: cut at the NUL, this one would name the real database.
TEST_F(FeindlicheDateienImFenster, ANulInTheDatabaseFolderIsRefusedInsteadOfOpeningAnotherFile)
{
    LegeEventAn(verzeichnis, Rangfolge(5));
    const QByteArray ordner = verzeichnis.Pfad(QStringLiteral("fs.fdb")).toUtf8() + QByteArray("\0anders", 7);
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{14, ordner}}));
    Oeffne();
    EXPECT_THAT(Meldungen(),
                testing::ElementsAre(QStringLiteral("Der Datenbankname \"%1\u2400anders/fs.fdb\" enthält ein "
                                                    "NUL-Zeichen.")
                                         .arg(verzeichnis.Pfad(QStringLiteral("fs.fdb")))))
        << "start-up and the first show fail alike, and the second waits in the first one's box";
    EXPECT_NE(Feld("AnzahlRecords")->text(), "5");
}

// A title of megabytes took a second or more at every paint of the grid, to be elided again.
TEST_F(FeindlicheDateienImFenster, A10MbColumnTitleShowsItsStartAndPaintsAtOnce)
{
    verzeichnis.Schreibe(QStringLiteral("SPRACH_TABELLE.DEU"),
                         QByteArray(353, '\n') + QByteArray(zehnMB, 'W') + "\r\nVorname\r\n");
    LegeEventAn(verzeichnis, Rangfolge(30));
    Oeffne();
    EXPECT_FALSE(fenster->grab().isNull());
    EXPECT_EQ(Gitter()->model()->headerData(kolonne_name, Qt::Horizontal).toString(), QString(1000, u'W'));
    EXPECT_EQ(Gitter()->model()->headerData(kolonne_vorname, Qt::Horizontal).toString(), "Vorname");
    Tick();
    EXPECT_FALSE(fenster->grab().isNull());
    EXPECT_TRUE(Meldungen().isEmpty());
}

} // namespace
