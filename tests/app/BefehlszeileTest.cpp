/*
 * Tests what the program answers to --version and --help on two levels: the functions are called
 * directly with argument lists, and the built program is started and its output and exit code are
 * compared with the same texts. The help text is also taken apart into sections and keys and held
 * against the key tables of the settings, and against the service unit and the manual page read
 * from disk. A key, folder or service name changed in one place therefore fails here until the
 * others follow.
 */
#include "app/Befehlszeile.h"

#include <map>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "results/Bereitstellung.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/RanglisteIni.h"
#include "settings/WebEinstellungen.h"
#include "tests/support/QStringDrucken.h"

using testing::HasSubstr;

namespace {

// What the help says of each key under a section: the first word of each line until the next
// section, and the words after it.
std::map<QString, QString> SchluesselDerHilfe(QStringView abschnitt)
{
    std::map<QString, QString> worte;
    bool darin = false;
    for (const QString &zeile : HilfeText().split(QLatin1Char('\n'))) {
        // A section head is indented by exactly two spaces. An empty line also ends the section,
        // so text after it is not taken for keys.
        if (zeile.startsWith(QStringLiteral("  [")) || zeile.isEmpty()) {
            darin = zeile.trimmed() == QStringLiteral("[%1]").arg(abschnitt);
            continue;
        }
        // Three or more spaces mark a continuation line, which is skipped, so a key needs words on
        // its own line. "  Port   Text" gives the key "Port" and the words "Text"; the inner trim
        // removes the padding between the columns.
        if (darin && !zeile.startsWith(QStringLiteral("   ")))
            worte[zeile.trimmed().section(QLatin1Char(' '), 0, 0)] =
                zeile.trimmed().section(QLatin1Char(' '), 1).trimmed();
    }
    return worte;
}

// The built program, with no screen to connect to: a QApplication would end it with an error.
QProcess &OhneBildschirm(QProcess &programm)
{
    // setProcessEnvironment replaces the whole environment, so the copy keeps everything that is
    // not changed here.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Overwrites an inherited platform such as offscreen, with which a QApplication would start
    // even without a screen.
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    programm.setProcessEnvironment(umgebung);
    return programm;
}

} // namespace

TEST(Befehlszeile, OnlyVersionAndHelpAreAnsweredAndEveryOtherArgumentIsLeftToQt)
{
    struct TFall
    {
        std::vector<const char *> argumente;
        std::optional<QString> antwort;
    };
    // The near misses "-version" and "--versions" must give no answer, so only the exact spelling
    // counts. The last row shows that the option is also found behind other arguments.
    const TFall faelle[] = {
        {{"Rangliste"}, std::nullopt},
        {{"Rangliste", "-platform", "offscreen"}, std::nullopt},
        {{"Rangliste", "-version"}, std::nullopt},
        {{"Rangliste", "--versions"}, std::nullopt},
        {{"Rangliste", "--version"}, VersionsText() + QLatin1Char('\n')},
        {{"Rangliste", "-platform", "offscreen", "--help"}, HilfeText()},
    };
    // The list has the program name first, as in main, but no null pointer at its end, so the
    // count has to match the vector.
    for (const TFall &fall : faelle)
        EXPECT_EQ(BefehlszeilenAntwort(int(fall.argumente.size()), fall.argumente.data()), fall.antwort)
            << fall.argumente.back();
    // MatchesRegex needs the whole text to match: "Rangliste 1.2" and "Rangliste 1.2.3" pass, a
    // trailing line break does not.
    EXPECT_THAT(VersionsText().toStdString(), testing::MatchesRegex("Rangliste [0-9]+\\.[0-9]+(\\.[0-9]+)?"));
}

TEST(Befehlszeile, TheHelpDescribesEveryKeyOfRanglisteIniUnderItsSection)
{
    for (const TIniAbschnitt *abschnitt : {&datenbankAbschnitt, &anzeigeAbschnitt, &betriebsAbschnitt, &webAbschnitt}) {
        const QString name = abschnitt->name;
        const std::map<QString, QString> hilfe = SchluesselDerHilfe(name);
        QStringList gelistet;
        for (const auto &[schluessel, worte] : hilfe) {
            gelistet.append(schluessel);
            EXPECT_FALSE(worte.isEmpty()) << name.toStdString() << " " << schluessel.toStdString() << " has no words";
        }
        const QStringList bekannt(abschnitt->schluessel.begin(), abschnitt->schluessel.end());
        // Fails in both directions, for a key the help leaves out and for one it invents. Order is
        // ignored because the map has sorted the keys.
        EXPECT_THAT(gelistet, testing::UnorderedElementsAreArray(bekannt)) << name.toStdString();
    }
    EXPECT_THAT(HilfeText().toStdString(), HasSubstr("FCONFIG.DAT"));
    EXPECT_THAT(HilfeText().toStdString(), HasSubstr("Sponsoring1.jpg"));
}

// Where the service runs the display and where its lines go, as the unit says, and the sections of
// Rangliste.ini: what an operator looks for first, in --help and the manual page alike.
TEST(Befehlszeile, TheHelpAndTheManualPageNameEverySectionTheServicesFolderAndItsJournal)
{
    QFile dienst(QStringLiteral(RANGLISTE_DIENST));
    ASSERT_TRUE(dienst.open(QIODevice::ReadOnly));
    // The multiline option lets ^ and $ match at each line; without it they would match only at
    // the ends of the unit's text.
    static const QRegularExpression ordner(QStringLiteral("^WorkingDirectory=%h/(.+)$"),
                                           QRegularExpression::MultilineOption);
    // Without a match captured(1) is empty and this becomes "~/". The assertion below then stops
    // the test before so short a text could be found almost anywhere.
    const QString anlass = QStringLiteral("~/") + ordner.match(QString::fromUtf8(dienst.readAll())).captured(1);
    ASSERT_EQ(anlass, "~/Anlass");
    // completeBaseName drops only the last suffix, so a file "x.service" gives the unit name "x".
    const QString journal = QStringLiteral("journalctl --user -u %1").arg(QFileInfo(dienst).completeBaseName());

    QFile handbuch(QStringLiteral(RANGLISTE_HANDBUCH));
    ASSERT_TRUE(handbuch.open(QIODevice::ReadOnly));
    // troff writes a hyphen as \-; the reader sees "-".
    const QString seite = QString::fromUtf8(handbuch.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QString hilfe = HilfeText();
    for (const auto &[wo, text] : {std::pair("manual page", seite), std::pair("--help", hilfe)}) {
        SCOPED_TRACE(wo);
        EXPECT_THAT(text.toStdString(), HasSubstr(anlass.toStdString()));
        EXPECT_THAT(text.toStdString(), HasSubstr(journal.toStdString()));
    }
    for (const TIniAbschnitt *abschnitt : {&datenbankAbschnitt, &anzeigeAbschnitt, &betriebsAbschnitt, &webAbschnitt})
        EXPECT_THAT(seite.toStdString(), HasSubstr(QStringLiteral("[%1]").arg(abschnitt->name).toStdString()));
}

TEST(Befehlszeile, TheProgramPrintsVersionAndHelpAndEndsWithoutAScreen)
{
    const std::pair<const char *, QString> faelle[] = {{"--version", VersionsText() + QLatin1Char('\n')},
                                                       {"--help", HilfeText()}};
    for (const auto &[argument, ausgabe] : faelle) {
        QProcess programm;
        OhneBildschirm(programm).start(QStringLiteral(RANGLISTE_PROGRAMM), {QString::fromLatin1(argument)});
        // Also false if the program could not be started at all. The limit is 30 seconds, so a
        // program that goes on running instead of ending fails here.
        ASSERT_TRUE(programm.waitForFinished(30000)) << argument;
        // Checked before the exit code, which means something only after a normal exit.
        EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit) << argument;
        EXPECT_EQ(programm.exitCode(), 0) << argument << programm.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(programm.readAllStandardOutput()), ausgabe) << argument;
    }
}

TEST(Befehlszeile, QtsOwnArgumentsStillReachQt)
{
    QProcess programm;
    OhneBildschirm(programm).start(QStringLiteral(RANGLISTE_PROGRAMM),
                                   {QStringLiteral("-platform"), QStringLiteral("gibtesnicht")});
    ASSERT_TRUE(programm.waitForFinished(30000));
    EXPECT_NE(programm.exitCode(), 0);
    // The environment asks for xcb, so an error that quotes this name shows that the argument
    // itself reached Qt and overrode it.
    EXPECT_THAT(programm.readAllStandardError().toStdString(), HasSubstr("\"gibtesnicht\""));
}
