#include "tests/e2e/EndeZuEnde.h"

#include <algorithm>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>

#include <gmock/gmock.h>

#include "app/AnlassSperre.h"
#include "results/ResultatVerbindung.h"
#include "tests/e2e/FensterSchliessen.h"
#include "tests/support/Umgebung.h"
#include "tools/DemoEvent.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

TEST_F(EndeZuEnde, WindowAppearsWithItsCaptionAndClientSizeAndNoErrorBox)
{
    EXPECT_EQ(sitzung->FensterGroesse(*fenster), QSize(1262, 757));
    // An error box would be titled with the program's name.
    EXPECT_FALSE(sitzung->SichtbaresFenster(QStringLiteral("Rangliste")));
}

// A region of the window and what it must show there.
struct TBereich
{
    const char *name;
    QRect rechteck;
    std::function<bool(const QImage &, const QRect &)> zeigt;
};

void PrintTo(const TBereich &bereich, std::ostream *aus)
{
    *aus << bereich.name;
}

class EndeZuEndeBildschirmfoto : public EndeZuEnde, public testing::WithParamInterface<TBereich>
{
};

TEST_P(EndeZuEndeBildschirmfoto, ScreenshotShowsIt)
{
    const TBereich &bereich = GetParam();
    const QImage bild = ZeigtBald([&](const QImage &b) {
        return QRect(QPoint(0, 0), b.size()).contains(bereich.rechteck) && bereich.zeigt(b, bereich.rechteck);
    });
    ASSERT_FALSE(bild.isNull()) << "no screenshot";
    EXPECT_TRUE(bereich.zeigt(bild, bereich.rechteck))
        << "yellow " << Gelbe(bild, bereich.rechteck) << ", dark " << Dunkle(bild, bereich.rechteck) << ", colours "
        << Farben(bild, bereich.rechteck) << " of " << bereich.rechteck.width() * bereich.rechteck.height()
        << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Bereiche, EndeZuEndeBildschirmfoto,
                         testing::Values(
                             // Below the grid, right of the boxes: nothing but the window's ground.
                             TBereich{
                                 "YellowGround", QRect(880, 690, 40, 20),
                                 [](const QImage &b, const QRect &r) { return Gelbe(b, r) == r.width() * r.height(); }},
                             // The result rows of the grid, right of the record indicator: 22 rows of text.
                             TBereich{"FilledGrid", QRect(72, 29, 1150, 592),
                                      [](const QImage &b, const QRect &r) { return Dunkle(b, r) > 3000; }},
                             // The rank numbers beside it.
                             TBereich{"RankNumbers", QRect(0, 29, 56, 592),
                                      [](const QImage &b, const QRect &r) { return Dunkle(b, r) > 300; }},
                             // The sponsor picture area: a picture, not the ground showing through nor a plain area.
                             TBereich{"SponsorPicture", QRect(206, 652, 340, 79),
                                      [](const QImage &b, const QRect &r) {
                                          return Gelbe(b, r) < r.width() * r.height() / 10 && Farben(b, r) > 50;
                                      }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EndeZuEnde, ClosingTheWindowEndsTheProgramWithExitCode0)
{
    SchliesseFenster(sitzung->Display(), *fenster);
    ASSERT_TRUE(programm.waitForFinished(15000)) << "the program still runs after its window was closed";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0) << programm.readAllStandardError().toStdString();
    EXPECT_FALSE(sitzung->SichtbaresFenster(fensterTitel));
}

TEST_F(EndeZuEnde, SigtermEndsTheProgramAsClosingTheWindowDoes)
{
    // By now the database client is loaded, with signal handlers of its own.
    ZeigtBald([](const QImage &) { return true; });
    programm.terminate();
    ASSERT_TRUE(programm.waitForFinished(15000)) << "the program still runs after SIGTERM";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);
}

// A second display started in the folder of one that runs says so in a box, opens no window and ends
// once the box is closed; the first runs on. One that crashed leaves no lock behind: the next starts.
TEST_F(EndeZuEnde, ASecondDisplayInTheSameFolderIsRefusedAndOneThatCrashedLeavesNoLock)
{
    QProcess zweite;
    sitzung->Starte(zweite, QStringLiteral(RANGLISTE_PROGRAMM), anlass, umgebung);
    std::optional<unsigned long> box;
    WarteBis(30s, [&] {
        box = sitzung->SichtbaresFenster(QStringLiteral("Rangliste"));
        return box || zweite.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(box) << "no box; the second display " << (zweite.state() == QProcess::NotRunning ? "ended" : "runs");
    EXPECT_EQ(sitzung->SichtbareFenster(fensterTitel).size(), 1u);
    SchliesseFenster(sitzung->Display(), *box);
    ASSERT_TRUE(zweite.waitForFinished(15000));
    EXPECT_EQ(zweite.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweite.exitCode(), 1);
    EXPECT_THAT(QString::fromUtf8(zweite.readAllStandardError()).toStdString(),
                HasSubstr(QStringLiteral("Im Ordner \"%1\" läuft schon eine Anzeige der Rangliste; eine zweite startet "
                                         "dort nicht.")
                              .arg(anlass)
                              .toStdString()));
    EXPECT_EQ(programm.state(), QProcess::Running);

    // The lock as the next display finds it, in the programs' runtime folder.
    const auto sperre = [this] {
        const TUmgebungsVariable laufzeitOrdner("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
        return TAnlassSperre(anlass).Ergebnis();
    };
    EXPECT_EQ(sperre(), TAnlassSperre::TErgebnis::besetzt);
    programm.kill();
    ASSERT_TRUE(programm.waitForFinished(10000));
    EXPECT_EQ(sperre(), TAnlassSperre::TErgebnis::gehalten) << "the lock outlived the display that was killed";
    ASSERT_TRUE(WarteBis(15s, [&] { return sitzung->SichtbareFenster(fensterTitel).empty(); }));
    QProcess dritte;
    sitzung->Starte(dritte, QStringLiteral(RANGLISTE_PROGRAMM), anlass, umgebung);
    EXPECT_TRUE(WarteBis(30s, [&] {
        return sitzung->SichtbaresFenster(fensterTitel) || dritte.state() == QProcess::NotRunning;
    })) << "the third display shows no window";
    EXPECT_EQ(dritte.state(), QProcess::Running);
    EXPECT_FALSE(sitzung->SichtbaresFenster(QStringLiteral("Rangliste")));
    dritte.kill();
    dritte.waitForFinished(10000);
}

// The display as scripts/demo starts it, in the demo's Firebird root, where another process may
// write to the database it holds open.
class GeteilterAnlass : public EndeZuEnde
{
protected:
    GeteilterAnlass() { umgebung.insert(QStringLiteral("FIREBIRD"), QStringLiteral(RANGLISTE_FIREBIRD_GETEILT)); }
};

int RanglistenZeilen(const QString &anlass)
{
    TResultatVerbindung verbindung;
    verbindung.SetzeDatenbank(anlass + QStringLiteral("/fs.fdb"));
    return verbindung.FuehreRanglisteAus().ZeilenAnzahl();
}

TEST_F(GeteilterAnlass, ShootersCanBeAddedWhileTheDisplayHoldsTheDatabase)
{
    QProcess demo;
    StirbMitDemTest(demo);
    demo.start(QStringLiteral(RANGLISTE_DEMO), {anlass, QStringLiteral("--add"), QStringLiteral("20")});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    EXPECT_EQ(programm.state(), QProcess::Running);

    // Counted once the display has let go of the database, by a client in Firebird's default mode.
    SchliesseFenster(sitzung->Display(), *fenster);
    ASSERT_TRUE(programm.waitForFinished(15000));
    const std::vector<TSchuetze> schuetzen = DemoSchuetzen();
    const auto mitResultat = std::count_if(schuetzen.begin(), schuetzen.end(),
                                           [](const TSchuetze &s) { return s.resultat.value_or(0) > 0; });
    EXPECT_EQ(RanglistenZeilen(anlass), mitResultat + 20);
}

} // namespace
