/*
 * Tests the connection against a running Firebird server: login, port, database name and the text
 * of failures. SetUp fetches the server's connection data, and the tests copy and alter it, or
 * write it to the settings file and read it back, before they connect. The server resolves
 * database names itself, so the tests look at exactly which name it was given. Failure texts come
 * back as strings, several of which are searched for the password, which must not appear in them.
 */
#include <QFile>
#include <QStringList>

#include <gmock/gmock.h>

#include "results/Bereitstellung.h"
#include "results/DatenbankFehler.h"
#include "results/RanglistenAbfrage.h"
#include "results/ResultatVerbindung.h"
#include "settings/RanglisteIni.h"
#include "tests/support/EventFixture.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/QStringDrucken.h"
#include "tests/support/Umgebung.h"

using testing::HasSubstr;
using testing::Not;

// Against the test run's Firebird server on 127.0.0.1: logins are checked there, not by the embedded engine.
class ServerVerbindung : public testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp also keeps the test body from running, so every test here may rely
        // on server being filled.
        const auto daten = TestServer();
        if (!daten)
            GTEST_SKIP() << "no Firebird test server: scripts/test provides one";
        server = *daten;
    }

    // The full path, because a relative name would be resolved where the server stands and not in
    // the test's working directory.
    QString Datenbank() const { return verzeichnis.Pfad(QStringLiteral("fs.fdb")); }

    // The message of the failure the first run of the ranking query meets.
    std::string Fehler(TResultatVerbindung &verbindung)
    {
        try {
            verbindung.FuehreRanglisteAus();
        } catch (const TDatenbankFehler &fehler) {
            return fehler.what();
        }
        // Reports without returning, as FAIL cannot be used in a function with a result; the
        // caller goes on with an empty text and its own checks fail too.
        ADD_FAILURE() << "the run succeeded";
        return {};
    }

    TArbeitsVerzeichnis verzeichnis;
    TVerbindungsDaten server;
};

TEST_F(ServerVerbindung, TheDeploymentSettingsLeadToTheServerWhichShowsTheRankingWithItsText)
{
    auto schuetzen = Rangfolge(3);
    schuetzen[0].name = QStringLiteral("Müller");
    schuetzen[0].vereinOrt = QStringLiteral("Zürich");
    LegeEventAn(verzeichnis, schuetzen, server);
    SchreibeBereitstellung(verzeichnis, server);

    // The data take the way through the file: written above, read back by TRanglisteIni, turned
    // into connection data. A setting lost on that way would show in the name or at the login.
    TResultatVerbindung verbindung(LeseVerbindungsDaten(TRanglisteIni()));
    verbindung.SetzeDatenbank(Datenbank());
    EXPECT_EQ(verbindung.VerbindungsName(), QStringLiteral("127.0.0.1/%1:%2").arg(server.port).arg(Datenbank()));
    TRangliste rangliste = verbindung.FuehreRanglisteAus();
    ASSERT_EQ(rangliste.ZeilenAnzahl(), 3);
    // The umlauts show that text survives the way into the database and back over the server
    // connection.
    EXPECT_EQ(rangliste.Wert(0, kolonne_name), u"Müller");
    EXPECT_EQ(rangliste.Wert(0, kolonne_vereinort), u"Zürich");
    EXPECT_EQ(rangliste.Wert(2, kolonne_name), u"Name3");
    EXPECT_TRUE(verbindung.IstOffen());
}

TEST_F(ServerVerbindung, ARefusedLoginSaysSoWithoutThePasswordAndTheNextRunTriesAgain)
{
    LegeEventAn(verzeichnis, Rangfolge(2), server);
    struct TFall
    {
        const char *benutzer;
        const char *passwort;
    };
    // A known user with a wrong password and an unknown user: both must get the same message,
    // which does not tell which of the two was wrong.
    for (const TFall fall : {TFall{"SYSDBA", "Falsch-4711"}, TFall{"NIEMAND", "Falsch-4711"}}) {
        TVerbindungsDaten falsch = server;
        falsch.benutzer = QString::fromLatin1(fall.benutzer);
        falsch.passwort = QString::fromLatin1(fall.passwort);
        TResultatVerbindung verbindung(falsch);
        verbindung.SetzeDatenbank(Datenbank());
        const std::string meldung = Fehler(verbindung);
        EXPECT_THAT(meldung, HasSubstr("Your user name and password are not defined")) << fall.benutzer;
        EXPECT_THAT(meldung, Not(HasSubstr(fall.passwort)));
        // Neither the password that was tried nor the valid one may turn up in the text.
        EXPECT_THAT(meldung, Not(HasSubstr(server.passwort.toStdString())));
        EXPECT_FALSE(verbindung.IstOffen());

        // The same object gets the valid data after the refusal, so the login that failed must not
        // stick to it.
        verbindung.SetzeVerbindungsDaten(server);
        verbindung.SetzeDatenbank(Datenbank());
        EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 2);
    }
}

TEST_F(ServerVerbindung, AServerThatIsNotRunningIsAConnectionError)
{
    TVerbindungsDaten niemand = server;
    // Host and login stay valid and only the port changes, so the failure comes from the network
    // and not from the login.
    niemand.port = FreierPort();
    TResultatVerbindung verbindung(niemand);
    verbindung.SetzeDatenbank(Datenbank());
    const std::string meldung = Fehler(verbindung);
    EXPECT_THAT(meldung, HasSubstr("Unable to complete network request to host \"127.0.0.1\""));
    EXPECT_FALSE(verbindung.IstOffen());
}

TEST_F(ServerVerbindung, APathTheServerDoesNotHaveIsTheServersError)
{
    TResultatVerbindung verbindung(server);
    // The login succeeds here and the name is what fails; the server's own text must come through
    // with the path it was given.
    verbindung.SetzeDatenbank(QStringLiteral("/nirgends/Schiessen/fs.fdb"));
    const std::string meldung = Fehler(verbindung);
    EXPECT_THAT(meldung, HasSubstr("/nirgends/Schiessen/fs.fdb"));
    EXPECT_THAT(meldung, HasSubstr("No such file or directory"));
    EXPECT_FALSE(verbindung.IstOffen());
}

// The folder is the installation's, written for Windows: the server gets the name exactly as built,
// resolved where the server stands. (A Linux server refuses a drive letter as a name of another host's.)
TEST_F(ServerVerbindung, TheDatabaseFolderGoesToTheServerBackslashesAndAll)
{
    TResultatVerbindung verbindung(server);
    try {
        // The call itself has to throw, as no query follows it. The folder already ends in a
        // backslash and one more is put before fs.fdb, so two stand there in the name: nothing is
        // tidied or turned into slashes on the way.
        verbindung.SetzeDatenbankOrt(QStringLiteral("Schiessen\\Tag 1\\"));
        FAIL() << "this server has no such folder";
    } catch (const TDatenbankFehler &fehler) {
        EXPECT_THAT(fehler.what(),
                    HasSubstr("I/O error during \"open\" operation for file \"Schiessen\\Tag 1\\\\fs.fdb\""));
    }
    // The name stays set after the failed attempt, so it can still be asked for.
    EXPECT_EQ(verbindung.VerbindungsName(), QStringLiteral("127.0.0.1/%1:Schiessen\\Tag 1\\\\fs.fdb").arg(server.port));
}

// Where the deployment settings give no password, the client's own ISC_USER and ISC_PASSWORD apply.
TEST_F(ServerVerbindung, WithoutAPasswordInTheSettingsTheClientsEnvironmentLogsIn)
{
    LegeEventAn(verzeichnis, Rangfolge(4), server);
    const QByteArray richtig = server.passwort.toUtf8();
    struct TFall
    {
        // nullptr stands for a Passwort line, which is put together only in the loop because the
        // valid password is not known before the run.
        const char *datenbank; // lines of [Datenbank] besides Server and Port
        std::optional<QByteArray> iscUser;
        std::optional<QByteArray> iscPassword;
        bool angemeldet;
    };
    // Settings go before the environment, each value for itself. With Benutzer=SYSDBA and
    // ISC_USER=NIEMAND the login works, as the user of the settings counts. With Benutzer=SYSDBA
    // and a wrong ISC_PASSWORD it fails, which shows that the environment's password is really
    // used. The last row has the same wrong ISC_PASSWORD but a Passwort line, and gets in.
    const TFall faelle[] = {
        {"", std::nullopt, richtig, true},
        {"", std::nullopt, std::nullopt, false},
        {"", "SYSDBA", richtig, true},
        {"", "NIEMAND", richtig, false},
        {"Benutzer=SYSDBA\n", "NIEMAND", richtig, true},
        {"Benutzer=SYSDBA\n", std::nullopt, "Falsch-4711", false},
        {nullptr, std::nullopt, "Falsch-4711", true}, // the password of the settings wins
    };
    for (const TFall &fall : faelle) {
        // The trace tells whether ISC_PASSWORD is given but not its value, so a failing case does
        // not print the password.
        SCOPED_TRACE(std::string(fall.datenbank ? fall.datenbank : "Passwort=...")
                     + " ISC_USER=" + fall.iscUser.value_or("(none)").toStdString()
                     + " ISC_PASSWORD given: " + (fall.iscPassword ? "yes" : "no"));
        // Both objects live to the end of the loop's turn and so cover the connect below; the next
        // turn makes its own.
        const TUmgebungsVariable benutzer("ISC_USER", fall.iscUser);
        const TUmgebungsVariable passwort("ISC_PASSWORD", fall.iscPassword);
        QByteArray ini =
            QStringLiteral("[Datenbank]\nServer=%1\nPort=%2\n").arg(server.server).arg(server.port).toUtf8();
        // The test is for nullptr and not for an empty text, which would be a case of its own
        // without a Passwort line.
        ini += fall.datenbank ? QByteArray(fall.datenbank) : "Passwort=" + richtig + "\n";
        verzeichnis.Schreibe(TRanglisteIni::StandardDatei(), ini);
        QFile::setPermissions(verzeichnis.Pfad(TRanglisteIni::StandardDatei()),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Settings and connection are made anew in each turn, after the file and the environment
        // are in place, so no case inherits a login from the one before.
        TResultatVerbindung verbindung(LeseVerbindungsDaten(TRanglisteIni()));
        verbindung.SetzeDatenbank(Datenbank());
        if (fall.angemeldet) {
            EXPECT_EQ(verbindung.FuehreRanglisteAus().ZeilenAnzahl(), 4);
        } else {
            const std::string meldung = Fehler(verbindung);
            EXPECT_THAT(meldung, HasSubstr("user name and password"));
            EXPECT_THAT(meldung, Not(HasSubstr(richtig.toStdString())));
        }
    }
}

// The server resolves the name it is given where it stands: the first line says which server got
// which name, and from where, before the server's own text. A drive letter goes to the server as it is.
// (A name without a folder never goes to a server: ServerAnzeige tests that.)
TEST_F(ServerVerbindung, AFailureNamesTheServerAndTheDatabaseAsItGotIt)
{
    TResultatVerbindung verbindung(server);
    std::string meldung;
    try {
        verbindung.SetzeDatenbankOrt(QStringLiteral("D:\\Schiessen"));
        // ADD_FAILURE lets the test go on; meldung is then empty, and the comparisons below report
        // it as well.
        ADD_FAILURE() << "the server has no such database";
    } catch (const TDatenbankFehler &fehler) {
        meldung = fehler.what();
    }
    const QStringList zeilen = QString::fromStdString(meldung).split(QLatin1Char('\n'));
    // The port is filled in from the test server's data. The name keeps its drive letter and
    // backslashes, unlike the case without a server, where a drive letter can be refused before
    // the client is asked.
    EXPECT_EQ(zeilen.front(),
              QStringLiteral("Die Datenbank \"D:\\Schiessen\\fs.fdb\" (Ordner aus Zeile 14 von FCONFIG.DAT) auf dem "
                             "Server \"127.0.0.1\", Port %1 (Server in Rangliste.ini) kann nicht geöffnet werden:")
                  .arg(server.port));
    EXPECT_GE(zeilen.size(), 2) << "the server's text follows";
    EXPECT_THAT(meldung, Not(HasSubstr(server.passwort.toStdString())));
}
