#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tests/web/WebFenster.h"
#include "tools/DemoEvent.h"
#include "tools/EventDatenbank.h"
#include "web/WebAnsicht.h"

namespace {

const QString markup = QStringLiteral("<img src=x onerror=alert(1)>");

// The driver and its browser, where scripts/test has installed them.
QString Treiber()
{
    const QString ordner = QStringLiteral(RANGLISTE_BROWSER_TEST);
    return QFile::exists(ordner + QStringLiteral("/node_modules/playwright-core/package.json")) ? ordner : QString();
}

} // namespace

// The demo event in the real window, its web view in Debian's Chromium driven by playwright-core
// (tests/browser): a phone of 390 x 844 and a second screen. The driver asks for what only the
// window can do, a line each: HINZU (new shooters, read again), FEHLER (the database's table gone,
// read again), NEUSTART and AUF (the display closed, then the program started on the event as it
// stood before the table went).
class Browser : public TFensterTest
{
};

TEST_F(Browser, APhoneFollowsTheDisplayThroughNewResultsARestartAnOutageAndOffline)
{
    if (Treiber().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        GTEST_SKIP() << "node, chromium or tests/browser/node_modules missing: scripts/test installs them";

    LegeDemoEventAn(verzeichnis.Pfad());
    {
        // What people type differently from how the database spells it, and a club name long
        // enough to be cut on any screen, at the top, on the page the screen shows first.
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        const auto schuetze = [](int resultat, const char *name, const char *vorname, const char *ort,
                                 const QString &verein) {
            TSchuetze s;
            s.resultat = resultat;
            s.name = QString::fromUtf8(name);
            s.vorname = QString::fromUtf8(vorname);
            s.jahrgang = 1987;
            s.altersKat = QStringLiteral("SV");
            s.vereinOrt = QString::fromUtf8(ort);
            s.vereinName = verein;
            return s;
        };
        FuegeSchuetzenEin(datenbank,
                          {schuetze(70, "Müller", "Anna", "Thun", markup),
                           schuetze(71, "D’Alessandro", "Tiziano", "St. Gallen", QStringLiteral("SG Rotmonten")),
                           schuetze(72, "Œxle", "Léa", "Genève", QStringLiteral("Tir Sportif")),
                           schuetze(999, "Straßer", "Jürg", "Chur",
                                    QStringLiteral("Schützengesellschaft der Stadt und des Kantons Graubünden "
                                                   "Sektion Gewehr 300 m"))},
                          9000);
    }
    const int port = FreierPort();
    verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"),
                         "[Web]\nAdresse = 127.0.0.1\nPort = " + QByteArray::number(port) + "\nQR = ja\n");
    Oeffne();
    ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(WarteAufRangliste(*fenster, 1));
    Gitter()->viewport()->grab(); // the titles come with the first paint

    QAbstractItemModel *modell = Gitter()->model();
    QJsonArray zeilen;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        QJsonArray werte;
        for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
            werte.append(modell->index(zeile, spalte).data().toString());
        zeilen.append(werte);
    }
    QJsonArray titel;
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
        titel.append(modell->headerData(spalte, Qt::Horizontal).toString());
    verzeichnis.Schreibe(QStringLiteral("gitter.json"),
                         QJsonDocument(QJsonObject{{QStringLiteral("zeilen"), zeilen},
                                                   {QStringLiteral("titel"), titel},
                                                   {QStringLiteral("markup"), markup}})
                             .toJson());

    // The pictures for docs/betrieb.md, made anew with each run.
    const QString bilder = QStringLiteral(RANGLISTE_BILDER);
    QDir().mkpath(bilder);
    fenster->grab().save(bilder + QStringLiteral("/web-qr.png"));

    QProcess node;
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(QStringLiteral("node"),
               {Treiber() + QStringLiteral("/webansicht.mjs"), QStringLiteral("http://127.0.0.1:%1/").arg(port),
                verzeichnis.Pfad(QStringLiteral("gitter.json")), bilder});
    ASSERT_TRUE(node.waitForStarted(10000));
    QByteArray ausgabe;
    qsizetype gelesen = 0;
    // The driver's next request, or an empty one when it has ended; three minutes at most.
    const auto naechsteBitte = [&]() -> QByteArray {
        for (int i = 0; i < 1800; ++i) {
            const qsizetype ende = ausgabe.indexOf('\n', gelesen);
            if (ende >= 0) {
                const QByteArray zeile = ausgabe.mid(gelesen, ende - gelesen);
                gelesen = ende + 1;
                if (zeile == "HINZU" || zeile == "NEUSTART" || zeile == "AUF" || zeile == "FEHLER")
                    return zeile;
                continue;
            }
            if (node.state() != QProcess::Running)
                break;
            node.waitForReadyRead(100);
            ausgabe += node.readAllStandardOutput();
        }
        ausgabe += node.readAllStandardOutput();
        return {};
    };
    const auto antworte = [&](const QByteArray &zeile) { node.write(zeile + "\n"); };
    QTemporaryDir wieder; // the event folder of the display started anew
    ASSERT_TRUE(wieder.isValid());
    QProcess programm;
    QByteArray anzahl;
    for (QByteArray bitte = naechsteBitte(); !bitte.isEmpty(); bitte = naechsteBitte()) {
        if (bitte == "HINZU") {
            const qint64 version = fenster->WebAnsicht()->VeroeffentlichteRangliste();
            QJsonArray namen;
            for (const TSchuetze &neu : FuegeDemoSchuetzenHinzu(verzeichnis.Pfad(), 20))
                namen.append(neu.name + QLatin1Char(' ') + neu.vorname);
            fenster->SchuetzenRangliste(); // as the tick after the last page does
            ASSERT_TRUE(WarteAufRangliste(*fenster, version + 1));
            antworte("GELADEN " + Feld("AnzahlRecords")->text().toLatin1() + ' '
                     + QJsonDocument(namen).toJson(QJsonDocument::Compact));
        } else if (bitte == "FEHLER") {
            // The folder as it stands now, for the display started anew below: its table intact.
            for (const QString &name : QDir(verzeichnis.Pfad()).entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(verzeichnis.Pfad(name), QDir(wieder.path()).filePath(name)))
                    << name.toStdString();
            {
                TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
                datenbank.FuehreAus(QStringLiteral("DROP TABLE fsschuetzen"));
            }
            fenster->SchuetzenRangliste();
            WarteAufDatenbank();
            ASSERT_FALSE(Meldungen().isEmpty()) << "the reload should have failed";
            antworte("KAPUTT");
        } else if (bitte == "NEUSTART") {
            anzahl = Feld("AnzahlRecords")->text().toLatin1();
            fenster.reset();
            antworte("ZU");
        } else if (bitte == "AUF") {
            // Started anew as the program is, a process of its own: a new run of the display. The
            // embedded engine would not open the same file again in this process either.
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            programm.setProcessEnvironment(umgebung);
            programm.setWorkingDirectory(wieder.path());
            programm.setProcessChannelMode(QProcess::ForwardedChannels);
            programm.start(QStringLiteral(RANGLISTE_PROGRAMM), {});
            ASSERT_TRUE(programm.waitForStarted(10000));
            antworte("OFFEN " + anzahl);
        }
    }
    node.waitForFinished(10000);
    if (programm.state() != QProcess::NotRunning) {
        programm.terminate();
        if (!programm.waitForFinished(10000))
            programm.kill();
    }
    ausgabe += node.readAllStandardOutput();
    EXPECT_EQ(node.state(), QProcess::NotRunning);
    EXPECT_EQ(node.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(node.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains("FEHLT")) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("ok   the page shows the")) << ausgabe.toStdString();
}
