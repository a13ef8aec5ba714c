/*
 * Runs the rangliste-demo program as a process of its own and checks its exit code, its messages
 * on stderr and the folder it leaves behind. Each test works in a TArbeitsVerzeichnis of its own
 * and starts the program through RufeAuf. Where a run should succeed, RanglistenZeilen opens the
 * written database in the test process and counts the ranked rows. The tests cover writing an
 * event and adding to it, running without access to the system's lock folder, what a failed run
 * leaves behind, and a table of refused calls.
 */
#include <map>

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gmock/gmock.h>

#include "results/ResultatVerbindung.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tests/support/QStringDrucken.h"
#include "tools/DemoEvent.h"

using testing::HasSubstr;

namespace {

struct TAufruf
{
    int exitCode;
    QString fehler;
};

// rangliste-demo with these arguments, in the test's environment with these variables changed (an
// empty value removes one), run by the program given first where there is one (setpriv, say).
TAufruf RufeAuf(const QStringList &argumente, const std::map<QString, QString> &umgebung = {},
                const QStringList &ausfuehrer = {})
{
    // Stdout and stderr stay separate channels, QProcess's default, so fehler below holds only
    // what the program wrote to stderr.
    QProcess programm;
    QProcessEnvironment variablen = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, wert] : umgebung) {
        if (wert.isEmpty())
            variablen.remove(name);
        else
            variablen.insert(name, wert);
    }
    programm.setProcessEnvironment(variablen);
    if (ausfuehrer.isEmpty())
        programm.start(QStringLiteral(RANGLISTE_DEMO), argumente);
    else
        programm.start(ausfuehrer.front(), ausfuehrer.mid(1) + QStringList{QStringLiteral(RANGLISTE_DEMO)} + argumente);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // one. The caller therefore goes on after a timeout and sees whatever exit code there is.
    EXPECT_TRUE(programm.waitForFinished(60000)) << "rangliste-demo did not finish";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    return {programm.exitCode(), QString::fromUtf8(programm.readAllStandardError())};
}

int RanglistenZeilen(const QString &verzeichnis)
{
    TResultatVerbindung verbindung;
    verbindung.SetzeDatenbank(QDir(verzeichnis).filePath(QStringLiteral("fs.fdb")));
    return verbindung.FuehreRanglisteAus().ZeilenAnzahl();
}

TEST(RanglisteDemo, WritesAnEventAndAddsRankedShootersToIt)
{
    TArbeitsVerzeichnis verzeichnis;
    const QString anlass = verzeichnis.Pfad(QStringLiteral("anlass"));
    ASSERT_EQ(RufeAuf({anlass}).exitCode, 0);
    for (const char *datei : {"fs.fdb", "FCONFIG.DAT", "SPRACH_TABELLE.DEU", "Sponsoring1.jpg"})
        EXPECT_TRUE(QFile::exists(QDir(anlass).filePath(QString::fromLatin1(datei)))) << datei;
    // Counted before and after, so the test holds whatever number of shooters the demo event
    // starts with.
    const int vorher = RanglistenZeilen(anlass);
    ASSERT_EQ(RufeAuf({anlass, QStringLiteral("--add"), QStringLiteral("20")}).exitCode, 0);
    EXPECT_EQ(RanglistenZeilen(anlass), vorher + 20);
}

// The embedded engine's lock folder of the system, which Debian's Firebird server package makes
// writable for its group only (0770, group firebird).
const QString systemSperrOrdner = QStringLiteral("/tmp/firebird");

TEST(RanglisteDemo, WritesAnEventForAUserWhoMayNotUseTheSystemsFirebirdLockFolder)
{
    TArbeitsVerzeichnis verzeichnis;
    QStringList ausfuehrer;
    // Root may write to any folder and would prove nothing, so the program is then run as nobody.
    // An ordinary user runs it directly, provided the lock folder is closed to him.
    if (geteuid() == 0) {
        // A user of no group, as most users are to the group firebird.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty() || !getpwnam("nobody"))
            GTEST_SKIP() << "no setpriv or no user nobody to run as";
        ausfuehrer = {setpriv, QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                      QStringLiteral("--clear-groups")};
        // nobody passes through the test's folder and writes in a folder of its own there.
        QFile::setPermissions(verzeichnis.Pfad(), QFile::permissions(verzeichnis.Pfad()) | QFile::ExeOther);
        ASSERT_TRUE(QDir(verzeichnis.Pfad()).mkdir(QStringLiteral("frei")));
        // Qt's permission flags are hexadecimal digits, not octal ones: 7 is read, write and
        // execute, here for owner, user, group and others.
        ASSERT_TRUE(QFile::setPermissions(verzeichnis.Pfad(QStringLiteral("frei")), QFileDevice::Permissions(0x7777)));
    } else if (QFileInfo(systemSperrOrdner).isWritable()) {
        GTEST_SKIP() << "this user may write " << systemSperrOrdner.toStdString() << ", and nobody else to run as";
    } else {
        // The program runs as the same user here, so the folder needs no wider permissions. A
        // system without the lock folder also comes this way, since isWritable() is false for a
        // missing path.
        ASSERT_TRUE(QDir(verzeichnis.Pfad()).mkdir(QStringLiteral("frei")));
    }
    const QString anlass = verzeichnis.Pfad(QStringLiteral("frei/anlass"));
    // The empty value removes FIREBIRD_LOCK, so a lock folder set in the environment of the tests
    // cannot help the program.
    const TAufruf aufruf = RufeAuf({anlass}, {{QStringLiteral("FIREBIRD_LOCK"), QString()}}, ausfuehrer);
    ASSERT_EQ(aufruf.exitCode, 0) << aufruf.fehler.toStdString();
    EXPECT_GT(RanglistenZeilen(anlass), 0);
}

// A run that fails, here for a lock folder that cannot be made, leaves no folder that the next run
// would refuse as not empty: a folder it made goes, an empty one it was given stays empty.
TEST(RanglisteDemo, ARunThatFailsLeavesTheFolderAsItWasAndTheNextRunWritesTheEvent)
{
    TArbeitsVerzeichnis verzeichnis;
    // A plain file where the path needs a folder: datei/sperren cannot be made even by root, which
    // a mere lack of permission would not ensure.
    verzeichnis.Schreibe(QStringLiteral("datei"), "kein Ordner");
    const std::map<QString, QString> unmoeglich{
        {QStringLiteral("FIREBIRD_LOCK"), verzeichnis.Pfad(QStringLiteral("datei/sperren"))}};
    ASSERT_TRUE(QDir(verzeichnis.Pfad()).mkdir(QStringLiteral("leer")));
    // One target whose two parent folders are missing as well, and one that exists and is empty.
    const std::pair<QString, const char *> faelle[] = {
        {verzeichnis.Pfad(QStringLiteral("neu/darin/anlass")), "neu"},
        {verzeichnis.Pfad(QStringLiteral("leer")), "leer"},
    };
    const auto eintraege = [](const QString &ordner) {
        // Hidden entries count too, so a leftover dot file would show as a difference.
        return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    for (const auto &[anlass, fall] : faelle) {
        SCOPED_TRACE(fall);
        // Taken anew for each case, because the successful run at the end of the first one leaves
        // "neu" behind: first datei and leer, then datei, leer and neu.
        const QStringList vorher = eintraege(verzeichnis.Pfad());
        const TAufruf aufruf = RufeAuf({anlass}, unmoeglich);
        EXPECT_EQ(aufruf.exitCode, 1);
        EXPECT_THAT(aufruf.fehler.toStdString(), HasSubstr("rangliste-demo: "));
        // Compares the top level only. For the first case this means that "neu" itself must be
        // gone, not just the innermost folder.
        EXPECT_EQ(eintraege(verzeichnis.Pfad()), vorher);
        EXPECT_EQ(eintraege(verzeichnis.Pfad(QStringLiteral("leer"))), QStringList());

        // The same folder again, now without the impossible lock folder. Anything left by the
        // failed run would make this one fail.
        ASSERT_EQ(RufeAuf({anlass}).exitCode, 0);
        EXPECT_GT(RanglistenZeilen(anlass), 0);
    }
}

struct TFehlerFall
{
    const char *name;
    QStringList argumente; // "@" stands for a folder that holds a file already, "-" for a missing one
    // The table expects 1 where the state of the folder forbids the run and 2 where the arguments
    // themselves are wrong.
    int exitCode;
    const char *meldung;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFehlerFall. Without it a failing case would be printed as raw bytes.
void PrintTo(const TFehlerFall &fall, std::ostream *aus)
{
    *aus << fall.name;
}

class RanglisteDemoFehler : public testing::TestWithParam<TFehlerFall>
{
};

TEST_P(RanglisteDemoFehler, IsRefusedWithAReasonAndAnExitCode)
{
    TArbeitsVerzeichnis verzeichnis;
    verzeichnis.Schreibe(QStringLiteral("FCONFIG.DAT"), "1\r\n");
    // A copy, since GetParam() gives a const reference and the placeholders are replaced in place.
    QStringList argumente = GetParam().argumente;
    for (QString &argument : argumente) {
        if (argument == u"@")
            argument = verzeichnis.Pfad();
        else if (argument == u"-")
            argument = verzeichnis.Pfad(QStringLiteral("fehlt"));
    }
    const TAufruf aufruf = RufeAuf(argumente);
    EXPECT_EQ(aufruf.exitCode, GetParam().exitCode);
    EXPECT_THAT(aufruf.fehler.toStdString(), HasSubstr(GetParam().meldung));
    // A refused call must not have begun a database in the folder that already holds a file.
    EXPECT_FALSE(QFile::exists(verzeichnis.Pfad(QStringLiteral("fs.fdb"))));
}

// The last argument makes each case's name the end of its test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Aufrufe, RanglisteDemoFehler,
                         testing::Values(TFehlerFall{"FolderNotEmpty", {"@"}, 1, "nicht leer"},
                                         TFehlerFall{"AddWithoutDatabase", {"-", "--add", "3"}, 1, "keine Datenbank"},
                                         TFehlerFall{"AddNothing", {"@", "--add", "0"}, 2, "--add"},
                                         TFehlerFall{"AddNoNumber", {"@", "--add", "viele"}, 2, "--add"},
                                         TFehlerFall{"NoFolder", {}, 2, "DIR"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
