/*
 * Runs the program the way the package's systemd unit does and follows it while the database
 * server is stopped and started twice. The unit file supplies the arguments, the working folder
 * and extra environment variables, which are joined to a small session environment. While the
 * program runs it is watched only from outside: by its windows, by screenshots of the rank column
 * and by the dark pixels of the ranking. Its standard error is examined after it has ended.
 */
#include <chrono>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "tests/e2e/EndeZuEnde.h"
#include "tests/e2e/XSitzung.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/EventFixture.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FirebirdServer.h"
#include "tools/EventDatenbank.h"
#include "tools/Schuetzentabelle.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// What the package's systemd user unit runs: its command line, folder and environment, with %h as
// the user's home.
struct TDienst
{
    // The program comes first, then its arguments. The test compares the program's path but starts
    // the built one with the arguments.
    QStringList befehl;
    QString arbeitsVerzeichnis;
    // One NAME=value entry for each Environment line of the unit.
    QStringList umgebung;
};

// Takes the three keys from the [Service] section only and throws if the unit file cannot be
// opened. The command is split at blanks, with no regard to quotes.
TDienst LiesDienst(const QString &heim)
{
    QFile datei(QStringLiteral(RANGLISTE_DIENST));
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error("no " RANGLISTE_DIENST);
    TDienst dienst;
    bool service = false;
    // The numbers given to mid skip the key with its equals sign: "ExecStart=" has 10 characters,
    // "WorkingDirectory=" 17 and "Environment=" 12.
    for (QString zeile : QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'))) {
        zeile = zeile.trimmed().replace(QStringLiteral("%h"), heim);
        // Each section header sets the flag anew, so a key of the same name in another section is
        // not taken.
        if (zeile.startsWith(QLatin1Char('[')))
            service = zeile == QStringLiteral("[Service]");
        else if (service && zeile.startsWith(QStringLiteral("ExecStart=")))
            dienst.befehl = zeile.mid(10).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (service && zeile.startsWith(QStringLiteral("WorkingDirectory=")))
            dienst.arbeitsVerzeichnis = zeile.mid(17);
        else if (service && zeile.startsWith(QStringLiteral("Environment=")))
            dienst.umgebung.append(zeile.mid(12));
    }
    return dienst;
}

// What a systemd user manager gives its services in a graphical session, and no more; the
// sanitizer build's options pass on, since they are the test run's, not the service's.
QProcessEnvironment DienstUmgebung(const QString &heim, const QString &display, const QStringList &zusatz)
{
    // The test's own environment serves only as a source for USER and the sanitizer options;
    // nothing else of it reaches the program.
    const QProcessEnvironment test = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment umgebung;
    umgebung.insert(QStringLiteral("HOME"), heim);
    umgebung.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    umgebung.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Falls back to a fixed name where the test runs without USER.
    umgebung.insert(QStringLiteral("USER"), test.value(QStringLiteral("USER"), QStringLiteral("anzeige")));
    umgebung.insert(QStringLiteral("DISPLAY"), display);
    for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (test.contains(QString::fromLatin1(name)))
            umgebung.insert(QString::fromLatin1(name), test.value(QString::fromLatin1(name)));
    // The unit's assignments come last and so win over the values above. Only the first equals
    // sign separates: "A=b=c" gives A the value "b=c".
    for (const QString &zuweisung : zusatz)
        umgebung.insert(zuweisung.section(QLatin1Char('='), 0, 0), zuweisung.section(QLatin1Char('='), 1));
    return umgebung;
}

} // namespace

// The display PC is switched on before the office PC's server; later the server goes away once more
// and comes back. The display, started as the package's unit starts it, shows the ranking by itself
// each time the server is back, pages, and leaves a line with date and time on standard error for
// each report.
TEST(Dienst, AsTheUnitStartsItTheDisplayWaitsForTheServerRecoversFromItsRestartAndPages)
{
    if (!TEigenerServer::IstVerfuegbar())
        GTEST_SKIP() << "no Firebird test server: scripts/test provides one";
    TEigenerServer server;
    const TVerbindungsDaten daten = server.VerbindungsDaten();
    TArbeitsVerzeichnis heim;
    const TDienst dienst = LiesDienst(heim.Pfad());
    ASSERT_EQ(dienst.befehl, QStringList{QStringLiteral("/usr/bin/Rangliste")});
    ASSERT_FALSE(dienst.arbeitsVerzeichnis.isEmpty());
    // The home folder is new, so the unit's working folder has to be made before files can go into
    // it.
    ASSERT_TRUE(QDir().mkpath(dienst.arbeitsVerzeichnis));

    // Two pages: every second tick reloads.
    {
        // The server creates the database, so this must come before it is stopped below.
        auto datenbank = TEventDatenbank::Anlegen(dienst.arbeitsVerzeichnis + QStringLiteral("/fs.fdb"), daten);
        LegeSchuetzenTabelleAn(datenbank);
        FuegeSchuetzenEin(datenbank, Rangfolge(30));
    }
    QFile fconfig(dienst.arbeitsVerzeichnis + QStringLiteral("/FCONFIG.DAT"));
    ASSERT_TRUE(fconfig.open(QIODevice::WriteOnly));
    fconfig.write(FconfigDatei({{1, "1"}, {6, "0"}, {14, dienst.arbeitsVerzeichnis.toLocal8Bit()}, {19, "0"}}));
    fconfig.close();
    QFile ini(dienst.arbeitsVerzeichnis + QStringLiteral("/Rangliste.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file will hold the password, and settings with a password are refused if other users can
    // read them.
    ASSERT_TRUE(ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ini.write(QStringLiteral("[Datenbank]\nServer=%1\nPort=%2\nPasswort=%3\n[Betrieb]\nWiederanlauf=10\n")
                  .arg(daten.server)
                  .arg(daten.port)
                  .arg(daten.passwort)
                  .toUtf8());
    ini.close();
    // Stopped before the program starts, so that its first attempt has to fail.
    server.Stoppe();

    TXSitzung sitzung;
    QProcess programm;
    programm.setProcessEnvironment(DienstUmgebung(heim.Pfad(), sitzung.Display(), dienst.umgebung));
    programm.setWorkingDirectory(dienst.arbeitsVerzeichnis);
    StirbMitDemTest(programm);
    programm.start(QStringLiteral(RANGLISTE_PROGRAMM), dienst.befehl.mid(1));
    std::optional<unsigned long> fenster;
    ASSERT_TRUE(WarteBis(30s, [&] { return bool(fenster = sitzung.SichtbaresFenster(fensterTitel)); }));
    const auto box = [&] { return bool(sitzung.SichtbaresFenster(QStringLiteral("Rangliste"))); };
    // The rank column in window coordinates. The ranks differ from page to page, so comparing this
    // strip tells which page is shown.
    const QRect raenge(0, 29, 56, 592);
    const auto rangSpalte = [&] { return sitzung.Bildschirmfoto(*fenster).copy(raenge); };
    const auto rangliste = [&] {
        // A screenshot can come back null, which counts as no ranking yet. Otherwise more than
        // 3000 dark pixels to the right of the rank column mean that rows are drawn.
        const QImage bild = sitzung.Bildschirmfoto(*fenster);
        return !bild.isNull() && Dunkle(bild, QRect(72, 29, 1150, 592)) > 3000;
    };
    EXPECT_TRUE(WarteBis(10s, box)) << "the failed start-up is reported";

    server.Starte();
    // Both must hold at the same moment: the ranking is drawn and the box has closed without a
    // click.
    ASSERT_TRUE(WarteBis(30s, [&] { return !box() && rangliste(); })) << "the retry after 10 seconds shows the ranking";
    const QImage ersteSeite = rangSpalte();

    // Pages every 5 seconds from the next tick on, which comes 30 seconds after start-up.
    const QRect rechteck = sitzung.FensterRechteck(*fenster);
    // The pointer is moved in screen coordinates, so the window's corner is added: a window at x =
    // 100 is clicked at 805. Selecting all first makes the 5 replace the old interval instead of
    // being added to it.
    ASSERT_TRUE(sitzung.Werkzeug(QStringLiteral("xdotool"),
                                 {QStringLiteral("mousemove"), QString::number(rechteck.x() + 705),
                                  QString::number(rechteck.y() + 684), QStringLiteral("click"), QStringLiteral("1"),
                                  QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
                                  QStringLiteral("5")}));

    server.Stoppe();
    // The tick already pending still has the old interval of 30 seconds, hence the longer limit;
    // the waits after it count in ticks of 5 seconds.
    EXPECT_TRUE(WarteBis(40s, [&] { return rangSpalte() != ersteSeite; })) << "the second page, from what was read";
    EXPECT_TRUE(WarteBis(15s, box)) << "the reload without the server is reported";
    server.Starte();
    // The first page alone proves nothing, since the kept ranking shows it too while the server is
    // away. Only with the box closed as well has a reload succeeded.
    EXPECT_TRUE(WarteBis(20s, [&] { return !box() && rangSpalte() == ersteSeite; }))
        << "a later tick reads the ranking again and its box closes by itself";
    EXPECT_TRUE(WarteBis(15s, [&] { return rangSpalte() != ersteSeite; })) << "and it pages on";

    programm.terminate();
    ASSERT_TRUE(programm.waitForFinished(15000));
    EXPECT_EQ(programm.exitCode(), 0);
    // Read after the program has ended, so that its last lines are included.
    const QString protokoll = QString::fromLocal8Bit(programm.readAllStandardError());
    // The password was in the settings of every attempt and must not get into the log by way of an
    // error text.
    EXPECT_THAT(protokoll.toStdString(), testing::Not(HasSubstr(daten.passwort.toStdString())));
    EXPECT_THAT(protokoll.toStdString(), HasSubstr("Unable to complete network request to host \"127.0.0.1\""));
    // Qt may add lines of its own.
    static const QRegularExpression bericht(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \\S"),
        QRegularExpression::MultilineOption);
    // With the multiline option ^ matches at each line's start, so this counts the lines that
    // begin with a date, a time and some text.
    int berichte = 0;
    for (auto treffer = bericht.globalMatch(protokoll); treffer.hasNext(); treffer.next())
        ++berichte;
    EXPECT_GE(berichte, 3) << "start-up, first show and the failed reload, a line each:\n" << protokoll.toStdString();
}
