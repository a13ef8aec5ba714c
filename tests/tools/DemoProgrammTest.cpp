#include <QDir>
#include <QFile>
#include <QProcess>

#include <gmock/gmock.h>

#include "results/ResultatVerbindung.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tools/DemoEvent.h"

using testing::HasSubstr;

namespace {

struct TAufruf
{
    int exitCode;
    QString fehler;
};

TAufruf RufeAuf(const QStringList &argumente)
{
    QProcess programm;
    programm.start(QStringLiteral(RANGLISTE_DEMO), argumente);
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
    const int vorher = RanglistenZeilen(anlass);
    ASSERT_EQ(RufeAuf({anlass, QStringLiteral("--add"), QStringLiteral("20")}).exitCode, 0);
    EXPECT_EQ(RanglistenZeilen(anlass), vorher + 20);
}

struct TFehlerFall
{
    const char *name;
    QStringList argumente; // "@" stands for a folder that holds a file already, "-" for a missing one
    int exitCode;
    const char *meldung;
};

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
    EXPECT_FALSE(QFile::exists(verzeichnis.Pfad(QStringLiteral("fs.fdb"))));
}

INSTANTIATE_TEST_SUITE_P(Aufrufe, RanglisteDemoFehler,
                         testing::Values(TFehlerFall{"FolderNotEmpty", {"@"}, 1, "nicht leer"},
                                         TFehlerFall{"AddWithoutDatabase", {"-", "--add", "3"}, 1, "keine Datenbank"},
                                         TFehlerFall{"AddNothing", {"@", "--add", "0"}, 2, "--add"},
                                         TFehlerFall{"AddNoNumber", {"@", "--add", "viele"}, 2, "--add"},
                                         TFehlerFall{"NoFolder", {}, 2, "DIR"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
