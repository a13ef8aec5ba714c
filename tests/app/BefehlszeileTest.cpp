#include "app/Befehlszeile.h"

#include <functional>
#include <set>

#include <gmock/gmock.h>

#include <QProcess>
#include <QRegularExpression>

#include "results/Bereitstellung.h"
#include "settings/AnzeigeEinstellungen.h"
#include "settings/BetriebsEinstellungen.h"
#include "settings/WebEinstellungen.h"
#include "settings/RanglisteIni.h"
#include "tests/support/IniFaelle.h"
#include "tests/support/QStringDrucken.h"

using testing::HasSubstr;

namespace {

// The keys a section's reader knows, as it names them when it refuses one it does not know.
std::set<QString> BekannteSchluessel(const QString &abschnitt, const std::function<void(const TRanglisteIni &)> &lies)
{
    try {
        lies(RanglisteIniAus(QStringLiteral("[%1]\nGibtEsNicht=1\n").arg(abschnitt).toUtf8()));
    } catch (const std::runtime_error &fehler) {
        static const QRegularExpression bekannt(QStringLiteral("bekannt sind ([^)]*)\\)"));
        const QStringList namen =
            bekannt.match(QString::fromUtf8(fehler.what())).captured(1).split(QStringLiteral(", "));
        return {namen.begin(), namen.end()};
    }
    ADD_FAILURE() << "an unknown key in [" << abschnitt.toStdString() << "] was accepted";
    return {};
}

// The keys the help lists under a section: the first word of each line until the next section.
std::set<QString> SchluesselDerHilfe(const QString &abschnitt)
{
    std::set<QString> namen;
    bool darin = false;
    for (const QString &zeile : HilfeText().split(QLatin1Char('\n'))) {
        if (zeile.startsWith(QStringLiteral("  [")) || zeile.isEmpty()) {
            darin = zeile.trimmed() == QStringLiteral("[%1]").arg(abschnitt);
            continue;
        }
        if (darin && !zeile.startsWith(QStringLiteral("   ")))
            namen.insert(zeile.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    return namen;
}

// The built program, with no screen to connect to: a QApplication would end it with an error.
QProcess &OhneBildschirm(QProcess &programm)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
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
    const TFall faelle[] = {
        {{"Rangliste"}, std::nullopt},
        {{"Rangliste", "-platform", "offscreen"}, std::nullopt},
        {{"Rangliste", "-version"}, std::nullopt},
        {{"Rangliste", "--versions"}, std::nullopt},
        {{"Rangliste", "--version"}, VersionsText() + QLatin1Char('\n')},
        {{"Rangliste", "-platform", "offscreen", "--help"}, HilfeText()},
    };
    for (const TFall &fall : faelle)
        EXPECT_EQ(BefehlszeilenAntwort(int(fall.argumente.size()), fall.argumente.data()), fall.antwort)
            << fall.argumente.back();
    EXPECT_THAT(VersionsText().toStdString(), testing::MatchesRegex("Rangliste [0-9]+\\.[0-9]+(\\.[0-9]+)?"));
}

TEST(Befehlszeile, TheHelpListsEveryKeyOfRanglisteIniUnderItsSection)
{
    const std::pair<QString, std::function<void(const TRanglisteIni &)>> abschnitte[] = {
        {QStringLiteral("Datenbank"), [](const TRanglisteIni &ini) { LeseVerbindungsDaten(ini); }},
        {QStringLiteral("Anzeige"), [](const TRanglisteIni &ini) { LeseAnzeigeEinstellungen(ini); }},
        {QStringLiteral("Betrieb"), [](const TRanglisteIni &ini) { LeseBetriebsEinstellungen(ini); }},
        {QStringLiteral("Web"), [](const TRanglisteIni &ini) { LeseWebEinstellungen(ini); }},
    };
    for (const auto &[abschnitt, lies] : abschnitte) {
        const std::set<QString> bekannt = BekannteSchluessel(abschnitt, lies);
        EXPECT_FALSE(bekannt.empty()) << abschnitt.toStdString();
        EXPECT_EQ(SchluesselDerHilfe(abschnitt), bekannt) << abschnitt.toStdString();
    }
    EXPECT_THAT(HilfeText().toStdString(), HasSubstr("FCONFIG.DAT"));
    EXPECT_THAT(HilfeText().toStdString(), HasSubstr("Sponsoring1.jpg"));
}

TEST(Befehlszeile, TheProgramPrintsVersionAndHelpAndEndsWithoutAScreen)
{
    const std::pair<const char *, QString> faelle[] = {{"--version", VersionsText() + QLatin1Char('\n')},
                                                       {"--help", HilfeText()}};
    for (const auto &[argument, ausgabe] : faelle) {
        QProcess programm;
        OhneBildschirm(programm).start(QStringLiteral(RANGLISTE_PROGRAMM), {QString::fromLatin1(argument)});
        ASSERT_TRUE(programm.waitForFinished(30000)) << argument;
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
    EXPECT_THAT(programm.readAllStandardError().toStdString(), HasSubstr("\"gibtesnicht\""));
}
