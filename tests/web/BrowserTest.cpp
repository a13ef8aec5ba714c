#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "tests/support/FensterTest.h"
#include "tests/support/FirebirdServer.h"
#include "tests/web/WebFenster.h"
#include "tools/DemoEvent.h"
#include "tools/EventDatenbank.h"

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
// (tests/browser): a phone of 390 x 844 and a second screen.
class Browser : public TFensterTest
{
};

TEST_F(Browser, APhoneSeesTheGridsRowsFindsItsShooterAndGetsNewResultsWithoutReloading)
{
    if (Treiber().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        GTEST_SKIP() << "node, chromium or tests/browser/node_modules missing: scripts/test installs them";

    LegeDemoEventAn(verzeichnis.Pfad());
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        TSchuetze schuetze;
        schuetze.resultat = 70;
        schuetze.name = QStringLiteral("Müller");
        schuetze.vorname = QStringLiteral("Anna");
        schuetze.vereinOrt = QStringLiteral("Thun");
        schuetze.vereinName = markup;
        FuegeSchuetzenEin(datenbank, {schuetze}, 9000);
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
    const auto lies = [&](int ms) {
        node.waitForReadyRead(ms);
        ausgabe += node.readAllStandardOutput();
    };
    for (int i = 0; i < 600 && !ausgabe.contains("HINZU\n") && node.state() == QProcess::Running; ++i)
        lies(100);
    ASSERT_TRUE(ausgabe.contains("HINZU\n")) << ausgabe.toStdString();

    FuegeDemoSchuetzenHinzu(verzeichnis.Pfad(), 20);
    fenster->SchuetzenRangliste(); // as the tick after the last page does
    ASSERT_TRUE(WarteAufRangliste(*fenster, 2));
    node.write("GELADEN " + Feld("AnzahlRecords")->text().toLatin1() + "\n");
    for (int i = 0; i < 600 && node.state() == QProcess::Running; ++i)
        lies(100);
    ausgabe += node.readAllStandardOutput();
    EXPECT_EQ(node.state(), QProcess::NotRunning);
    EXPECT_EQ(node.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(node.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains("FEHLT")) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("ok   the page shows the")) << ausgabe.toStdString();
}
