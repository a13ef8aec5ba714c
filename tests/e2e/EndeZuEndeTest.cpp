#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

#include <QImage>
#include <QProcess>
#include <QRect>

#include <gmock/gmock.h>

#include "results/ResultatVerbindung.h"
#include "tests/e2e/FensterSchliessen.h"
#include "tests/e2e/XSitzung.h"
#include "tests/support/ArbeitsVerzeichnis.h"
#include "tools/DemoEvent.h"

using namespace std::chrono_literals;

namespace {

const QString fensterTitel = QStringLiteral("Laufende Rangliste / Classement actuel");
constexpr auto startFrist = 30s;
constexpr auto anzeigeFrist = 15s;

// The built program, started as an operator starts it: in the working directory of a demo event,
// on a screen of its own. Whatever a test leaves running is killed when the fixture goes.
class TEndeZuEndeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        anlass = verzeichnis.pfad(QStringLiteral("anlass"));
        QProcess demo;
        StirbMitDemTest(demo);
        demo.start(QStringLiteral(RANGLISTE_DEMO), {anlass});
        ASSERT_TRUE(demo.waitForFinished(60000));
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

        sitzung = std::make_unique<TXSitzung>();
        sitzung->starte(programm, QStringLiteral(RANGLISTE_PROGRAMM), anlass, umgebung);
        const bool erschienen = WarteBis(startFrist, [this] {
            fenster = sitzung->sichtbaresFenster(fensterTitel);
            return fenster || programm.state() == QProcess::NotRunning;
        });
        ASSERT_TRUE(erschienen && fenster) << "no window \"" << fensterTitel.toStdString() << "\"; the program "
                                           << (programm.state() == QProcess::NotRunning ? "ended" : "runs");
    }

    void TearDown() override
    {
        if (programm.state() != QProcess::NotRunning) {
            programm.kill();
            programm.waitForFinished(10000);
        }
        sitzung.reset();
    }

    // Grabs the window until what it shows passes the check, or the time is up; the last picture.
    QImage ZeigtBald(const std::function<bool(const QImage &)> &pruefung) const
    {
        QImage bild;
        WarteBis(anzeigeFrist, [&] {
            bild = sitzung->bildschirmfoto(*fenster);
            return !bild.isNull() && pruefung(bild);
        });
        return bild;
    }

    // The program runs in the test's environment with these variables added.
    QProcessEnvironment umgebung;
    TArbeitsVerzeichnis verzeichnis;
    QString anlass;
    std::unique_ptr<TXSitzung> sitzung;
    QProcess programm;
    std::optional<unsigned long> fenster;
};

TEST_F(TEndeZuEndeTest, WindowAppearsWithItsCaptionAndClientSizeAndNoErrorBox)
{
    EXPECT_EQ(sitzung->fensterGroesse(*fenster), QSize(1262, 757));
    // An error box would be titled with the program's name.
    EXPECT_FALSE(sitzung->sichtbaresFenster(QStringLiteral("Rangliste")));
}

int Gelbe(const QImage &bild, const QRect &bereich)
{
    int anzahl = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            anzahl += bild.pixel(x, y) == qRgb(255, 255, 0);
    return anzahl;
}

int Dunkle(const QImage &bild, const QRect &bereich)
{
    int anzahl = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            anzahl += qGray(bild.pixel(x, y)) < 80;
    return anzahl;
}

int Farben(const QImage &bild, const QRect &bereich)
{
    std::set<QRgb> farben;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            farben.insert(bild.pixel(x, y));
    return int(farben.size());
}

// A region of the window and what it must show there.
struct TBereich {
    const char *name;
    QRect rechteck;
    std::function<bool(const QImage &, const QRect &)> zeigt;
};

void PrintTo(const TBereich &bereich, std::ostream *aus)
{
    *aus << bereich.name;
}

class TBildschirmTest : public TEndeZuEndeTest, public testing::WithParamInterface<TBereich>
{
};

TEST_P(TBildschirmTest, ScreenshotShowsIt)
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

INSTANTIATE_TEST_SUITE_P(
    Bereiche, TBildschirmTest,
    testing::Values(
        // Below the grid, right of the boxes: nothing but the window's ground.
        TBereich{"YellowGround", QRect(880, 690, 40, 20),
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

TEST_F(TEndeZuEndeTest, ClosingTheWindowEndsTheProgramWithExitCode0)
{
    SchliesseFenster(sitzung->display(), *fenster);
    ASSERT_TRUE(programm.waitForFinished(15000)) << "the program still runs after its window was closed";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0) << programm.readAllStandardError().toStdString();
    EXPECT_FALSE(sitzung->sichtbaresFenster(fensterTitel));
}

TEST_F(TEndeZuEndeTest, SigtermEndsTheProgramAsClosingTheWindowDoes)
{
    // By now the database client is loaded, with signal handlers of its own.
    ZeigtBald([](const QImage &) { return true; });
    programm.terminate();
    ASSERT_TRUE(programm.waitForFinished(15000)) << "the program still runs after SIGTERM";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 0);
}

// The display as scripts/demo starts it, in the demo's Firebird root, where another process may
// write to the database it holds open.
class TGeteilterAnlassTest : public TEndeZuEndeTest
{
protected:
    TGeteilterAnlassTest() { umgebung.insert(QStringLiteral("FIREBIRD"), QStringLiteral(RANGLISTE_FIREBIRD_GETEILT)); }
};

int RanglistenZeilen(const QString &anlass)
{
    TResultatVerbindung verbindung;
    verbindung.setzeDatenbank(anlass + QStringLiteral("/fs.fdb"));
    return verbindung.FuehreRanglisteAus().zeilenAnzahl();
}

TEST_F(TGeteilterAnlassTest, ShootersCanBeAddedWhileTheDisplayHoldsTheDatabase)
{
    QProcess demo;
    StirbMitDemTest(demo);
    demo.start(QStringLiteral(RANGLISTE_DEMO), {anlass, QStringLiteral("--add"), QStringLiteral("20")});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    EXPECT_EQ(programm.state(), QProcess::Running);

    // Counted once the display has let go of the database, by a client in Firebird's default mode.
    SchliesseFenster(sitzung->display(), *fenster);
    ASSERT_TRUE(programm.waitForFinished(15000));
    const std::vector<TSchuetze> schuetzen = DemoSchuetzen();
    const auto mitResultat =
        std::count_if(schuetzen.begin(), schuetzen.end(), [](const TSchuetze &s) { return s.resultat.value_or(0) > 0; });
    EXPECT_EQ(RanglistenZeilen(anlass), mitResultat + 20);
}

} // namespace
