/*
 * Starts the program itself in an X session, with a database port where the attempt to connect
 * hangs, and checks that it still ends quickly and with exit code 0. The test body is the same for
 * each way of ending the program; the way comes in as a parameter, which holds a name and the
 * function that does it.
 */
#include <chrono>
#include <functional>

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include "tests/e2e/EndeZuEnde.h"
#include "tests/e2e/FensterSchliessen.h"
#include "tests/e2e/XSitzung.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/FconfigDatei.h"
#include "tests/support/FirebirdServer.h"

using namespace std::chrono_literals;

namespace {

struct TBeenden
{
    // Becomes the last part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char *name;
    // Gets the process, the session and the window; each way uses just what it needs.
    std::function<void(QProcess &programm, const TXSitzung &sitzung, unsigned long fenster)> beende;
};

// GoogleTest finds this by argument type and prints the name for a parameter, instead of the bytes
// of the struct.
void PrintTo(const TBeenden &beenden, std::ostream *aus)
{
    *aus << beenden.name;
}

class Beenden : public testing::TestWithParam<TBeenden>
{
};

// The office PC's firewall drops the display's attempt to reach its server: the attempt, made at
// start-up, waits in the kernel's retries for two minutes, inside the Firebird client. Closing the
// display or stopping its service ends it all the same, at once and without an error.
TEST_P(Beenden, EndsTheProgramWithin2SecondsAndExitCode0WhileAnAttemptToAttachHangs)
{
    // Declared first and so destroyed last: the port stays clogged for as long as the program
    // runs.
    TVerstopfterPort verstopft;
    TArbeitsVerzeichnis anlass;
    anlass.Schreibe(QStringLiteral("FCONFIG.DAT"), FconfigDatei({{14, "/srv/schiessen"}}));
    anlass.Schreibe(QStringLiteral("Rangliste.ini"),
                    QStringLiteral("[Datenbank]\nServer = 127.0.0.1\nPort = %1\n").arg(verstopft.Port()).toUtf8());
    TXSitzung sitzung;
    QProcess programm;
    StirbMitDemTest(programm);
    sitzung.Starte(programm, QStringLiteral(RANGLISTE_PROGRAMM), anlass.Pfad());
    std::optional<unsigned long> fenster;
    // The assignment inside the condition keeps the window's id for the step below; it stays empty
    // until the window is visible.
    ASSERT_TRUE(WarteBis(30s, [&] { return bool(fenster = sitzung.SichtbaresFenster(fensterTitel)); }));
    // "Rangliste" is the title of the message box. With no box the attempt has not failed yet, so
    // the program is ended in the middle of it.
    EXPECT_FALSE(sitzung.SichtbaresFenster(QStringLiteral("Rangliste"))) << "the attempt is still waiting";

    QElapsedTimer uhr;
    uhr.start();
    GetParam().beende(programm, sitzung, *fenster);
    // Waits longer than the 2 seconds allowed, to tell a program that ends late from one that does
    // not end.
    ASSERT_TRUE(programm.waitForFinished(10000)) << "the program still runs";
    EXPECT_LT(uhr.elapsed(), 2000);
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0) << programm.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, Beenden,
                         testing::Values(TBeenden{"Sigterm",
                                                  [](QProcess &programm, const TXSitzung &, unsigned long) {
                                                      // On Unix this sends SIGTERM, the signal with which
                                                      // systemd stops a service by default.
                                                      programm.terminate();
                                                  }},
                                         TBeenden{"WindowClosed",
                                                  [](QProcess &, const TXSitzung &sitzung, unsigned long fenster) {
                                                      SchliesseFenster(sitzung.Display(), fenster);
                                                  }}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
