#include <functional>

#include <QDir>

#include <gmock/gmock.h>

#include "display/MeldungsProtokoll.h"
#include "settings/RanglisteIni.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FensterTest.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/EventDatenbank.h"
#include "tools/JpegSchreiber.h"

namespace {

// The client's message for a database file that is not there.
const QString keineDatei = QStringLiteral("I/O error during \"open\" operation for file \"%1\"\n"
                                          "-Error while trying to open file\n"
                                          "-No such file or directory");
// The server's message for a ranking query on a database without the results table.
const QString tabelleFehlt = QStringLiteral("Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-FSSCHUETZEN\n"
                                            "-At line 7, column 17");

struct TMeldungsFall
{
    const char *name; // of the test
    // Writes the event into the working directory, which is the path given.
    std::function<void(const TArbeitsVerzeichnis &)> richteEin;
    int ticks;
    // The box's text without a Rangliste.ini, exactly as the display was specified with.
    QString ohne;
    // The box's text with a Rangliste.ini, and with or without one, the log line after its time.
    QString mit;
    // How often the failure is reported: as many log lines, one box.
    int berichte;
};

void SchreibeSponsorDatei(const TArbeitsVerzeichnis &ort, int nr, const QByteArray &inhalt)
{
    ort.Schreibe(QStringLiteral("Sponsoring%1.jpg").arg(nr), inhalt);
}

QByteArray RotesBild()
{
    return KodiereJpeg(Einfarbig(QSize(100, 30), testRot));
}

// The log lines of a report, without the date and time they begin with.
QStringList Protokollzeilen(const QString &ausgabe)
{
    static const QRegularExpression zeit(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} "));
    QStringList zeilen;
    for (const QString &zeile : ausgabe.split(QLatin1Char('\n')))
        if (zeit.match(zeile).hasMatch())
            zeilen.append(zeile.mid(20));
    return zeilen;
}

void PrintTo(const TMeldungsFall &fall, std::ostream *aus)
{
    *aus << fall.name;
}

} // namespace

// Without a Rangliste.ini a box shows a failure's message as the display was specified with: the
// database client's text, libjpeg's number. The context we add (which database, where its name
// comes from, which picture) is always in the log line, and in the box too once a Rangliste.ini
// switches on what we add, even an empty one. "@" in a text stands for the working folder.
class MeldungsTexte : public TFensterTest, public testing::WithParamInterface<TMeldungsFall>
{
};

TEST_P(MeldungsTexte, TheBoxShowsTheContextOnlyWithRanglisteIniAndTheLogLineAlways)
{
    const TMeldungsFall &fall = GetParam();
    for (const bool mitIni : {false, true}) {
        SCOPED_TRACE(mitIni ? "with Rangliste.ini" : "without Rangliste.ini");
        const TArbeitsVerzeichnis ort;
        fall.richteEin(ort);
        if (mitIni)
            ort.Schreibe(TRanglisteIni::StandardDatei(), QByteArray());
        const auto mitOrdner = [](QString text) {
            return text.replace(QLatin1Char('@'), QDir::toNativeSeparators(QDir::currentPath()));
        };

        testing::internal::CaptureStderr();
        Oeffne();
        for (int tick = 0; tick < fall.ticks; ++tick)
            Tick();
        // The log's lines are written by a thread of their own.
        ASSERT_TRUE(LeereProtokoll(std::chrono::seconds(10)));
        const QString ausgabe = QString::fromStdString(testing::internal::GetCapturedStderr());

        EXPECT_EQ(Meldungen(), QStringList{mitOrdner(mitIni ? fall.mit : fall.ohne)});
        EXPECT_EQ(Protokollzeilen(ausgabe),
                  QStringList(fall.berichte, mitOrdner(fall.mit).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        fenster.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, MeldungsTexte,
    testing::Values(

        TMeldungsFall{
            "NoDatabaseAndLine14Empty",
            [](const TArbeitsVerzeichnis &ort) {
                ort.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{14, ""}}));
            },
            0, keineDatei.arg(QStringLiteral("fs.fdb")) + u'.',
            QStringLiteral(
                "Die Datenbank \"fs.fdb\" im Arbeitsordner \"@\" (Zeile 14 von FCONFIG.DAT ist leer) kann nicht "
                "geöffnet werden:\n")
                + keineDatei.arg(QStringLiteral("fs.fdb")) + u'.',
            1},
        TMeldungsFall{
            "Line14NamesAFolderWithoutTheDatabase",
            [](const TArbeitsVerzeichnis &ort) {
                ort.Schreibe(QStringLiteral("FCONFIG.DAT"),
                             FconfigDatei({{14, ort.Pfad(QStringLiteral("fehlt")).toUtf8()}}));
            },
            0, keineDatei.arg(QStringLiteral("@/fehlt/fs.fdb")) + u'.',
            QStringLiteral("Die Datenbank \"@/fehlt/fs.fdb\" (Ordner aus Zeile 14 von FCONFIG.DAT) kann nicht geöffnet "
                           "werden:\n")
                + keineDatei.arg(QStringLiteral("@/fehlt/fs.fdb")) + u'.',
            2},
        TMeldungsFall{
            "NoResultsTable",
            [](const TArbeitsVerzeichnis &ort) {
                ort.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{14, ""}}));
                TEventDatenbank::Anlegen(ort.Pfad(QStringLiteral("fs.fdb")))
                    .FuehreAus(QStringLiteral("CREATE TABLE andere (Resultat INTEGER)"));
            },
            0, tabelleFehlt + u'.',
            QStringLiteral("Die Rangliste kann nicht aus der Datenbank \"fs.fdb\" im Arbeitsordner \"@\" (Zeile 14 von "
                           "FCONFIG.DAT ist leer) gelesen werden:\n")
                + tabelleFehlt + u'.',
            1},
        TMeldungsFall{"PictureOneIsNoJpeg",
                      [](const TArbeitsVerzeichnis &ort) {
                          LegeEventAn(ort, Rangfolge(3));
                          SchreibeSponsorDatei(ort, 1, "Kein Bild\r\n");
                      },
                      0, QStringLiteral("JPEG-Fehler #53."), QStringLiteral("JPEG-Fehler #53 (Sponsoring1.jpg)."), 1},
        TMeldungsFall{"PictureOneIsEmpty",
                      [](const TArbeitsVerzeichnis &ort) {
                          LegeEventAn(ort, Rangfolge(3));
                          SchreibeSponsorDatei(ort, 1, QByteArray());
                      },
                      0, QStringLiteral("JPEG-Fehler #42."), QStringLiteral("JPEG-Fehler #42 (Sponsoring1.jpg)."), 1},
        TMeldungsFall{"PictureTwoIsDamagedBehindItsLastRowAndDrawnOnATick",
                      [](const TArbeitsVerzeichnis &ort) {
                          LegeEventAn(ort, Rangfolge(3));
                          SchreibeSponsorDatei(ort, 1, RotesBild());
                          SchreibeSponsorDatei(ort, 2, MitZweitemRahmenAmEnde(RotesBild()));
                      },
                      2, QStringLiteral("JPEG-Fehler #58."), QStringLiteral("JPEG-Fehler #58 (Sponsoring2.jpg)."), 1}),
    [](const auto &info) { return std::string(info.param.name); });
