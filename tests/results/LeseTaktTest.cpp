/*
 * Tests the periodic reading of the ranking through a database thread at work on an event
 * database. A tick is played by calling the timer's handler directly, so no test waits out the
 * five seconds. The request goes to the thread, the event loop runs until none is open, and the
 * answers that takt hands on land in genommen. Changing the database before a tick shows that its
 * answer was read afresh.
 */
#include "results/LeseTakt.h"

#include <chrono>
#include <vector>

#include <gmock/gmock.h>

#include "results/RanglistenAbfrage.h"
#include "tests/support/Ereignisschleife.h"
#include "tests/support/EventFixture.h"
#include "tests/support/QStringDrucken.h"
#include "tools/EventDatenbank.h"

using namespace std::chrono_literals;

namespace {

// A database thread on an event of its own, with a cadence that hands its answers to a list; the
// window's side of the thread is played by direct requests.
class LeseTakt : public testing::Test
{
protected:
    // Members are destroyed in reverse order: takt goes before the list and the thread it refers
    // to, and the directory with the database file goes last.
    TArbeitsVerzeichnis verzeichnis;
    TDatenbankThread datenbank;
    std::vector<TDatenbankAntwort> genommen;
    TLeseTakt takt{datenbank, 5s, [this](const TDatenbankAntwort &antwort) { genommen.push_back(antwort); }};

    void SetUp() override
    {
        LegeEventAn(verzeichnis, Rangfolge(30));
        datenbank.SetzeDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
    }

    // Until the thread has answered every request; a minute at most.
    void WarteAufAntworten()
    {
        ASSERT_TRUE(LaufeBis([&] { return datenbank.OffeneAnfragen() == 0; }, 1min));
    }

    void FuehreAus(const QString &sql) { TEventDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb"))).FuehreAus(sql); }
};

} // namespace

TEST_F(LeseTakt, ATickReadsTheRankingAgainAndHandsOnlyItsOwnAnswers)
{
    EXPECT_TRUE(takt.Timer().isActive());
    EXPECT_EQ(takt.Timer().interval(), 5000);

    datenbank.LiesRangliste(); // the window's
    WarteAufAntworten();
    EXPECT_TRUE(genommen.empty()) << "the window's answers are the window's";

    FuehreAus(QStringLiteral("UPDATE fsschuetzen SET Name = 'Neu' WHERE Name = 'Name1'"));
    takt.TimerLeseTaktTimer();
    EXPECT_EQ(datenbank.OffeneAnfragen(), 1);
    takt.TimerLeseTaktTimer();
    EXPECT_EQ(datenbank.OffeneAnfragen(), 1) << "one read of its own at a time";
    WarteAufAntworten();
    // ASSERT, since the next lines index the first answer: a timeout in WarteAufAntworten ends
    // only that helper, and the test would run on with an empty list.
    ASSERT_EQ(genommen.size(), 1u);
    ASSERT_FALSE(genommen[0].fehler);
    EXPECT_EQ(genommen[0].rangliste.ZeilenAnzahl(), 30);
    EXPECT_EQ(genommen[0].rangliste.Wert(0, kolonne_name), u"Neu");
    EXPECT_TRUE(genommen[0].gelesen.isValid());

    takt.TimerLeseTaktTimer();
    WarteAufAntworten();
    EXPECT_EQ(genommen.size(), 2u) << "the next tick reads again";
}

TEST_F(LeseTakt, AFailedReadIsHandedOnAsItsFailure)
{
    FuehreAus(QStringLiteral("DROP TABLE fsschuetzen"));
    takt.TimerLeseTaktTimer();
    WarteAufAntworten();
    ASSERT_EQ(genommen.size(), 1u);
    ASSERT_TRUE(genommen[0].fehler);
    EXPECT_THAT(genommen[0].fehler->what(), testing::HasSubstr("FSSCHUETZEN"));
    EXPECT_FALSE(genommen[0].rangliste.IstOffen());
}
