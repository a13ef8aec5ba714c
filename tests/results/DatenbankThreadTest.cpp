#include "results/DatenbankThread.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QElapsedTimer>

#include <gmock/gmock.h>

#include "tests/support/Ereignisschleife.h"
#include "tests/support/EventFixture.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/QStringDrucken.h"
#include "tools/EventDatenbank.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// Every answer the thread gives, as a receiver of its signal takes it, with the time it came.
struct TEmpfang
{
    explicit TEmpfang(TDatenbankThread &thread)
    {
        uhr.start();
        QObject::connect(&thread, &TDatenbankThread::Beantwortet, &kontext, [this](const TDatenbankAntwort &antwort) {
            antworten.push_back(antwort);
            zeiten.push_back(std::chrono::milliseconds(uhr.elapsed()));
        });
    }

    // The answer to the request of that number, once it has come; nullptr after a minute without it.
    const TDatenbankAntwort *Warte(quint64 nr)
    {
        const auto gefunden = [&]() -> const TDatenbankAntwort * {
            for (const TDatenbankAntwort &antwort : antworten)
                if (antwort.nr == nr)
                    return &antwort;
            return nullptr;
        };
        LaufeBis([&] { return gefunden() != nullptr; }, 1min);
        return gefunden();
    }

    QObject kontext;
    QElapsedTimer uhr;
    std::vector<TDatenbankAntwort> antworten;
    std::vector<std::chrono::milliseconds> zeiten;
};

// A thread whose database lies on a server behind a port that drops every attempt to reach it.
std::unique_ptr<TDatenbankThread> HinterVerstopftemPort(const TVerstopfterPort &port,
                                                        std::chrono::milliseconds frist = standardVerbindungsFrist)
{
    TVerbindungsDaten daten;
    daten.server = QStringLiteral("127.0.0.1");
    daten.port = port.Port();
    daten.verbindungsFrist = frist;
    auto thread = std::make_unique<TDatenbankThread>();
    thread->SetzeVerbindungsDaten(daten);
    thread->SetzeDatenbank(QStringLiteral("/srv/schiessen/fs.fdb"));
    return thread;
}

std::string Text(const TDatenbankAntwort *antwort)
{
    return antwort && antwort->fehler ? antwort->fehler->what() : std::string();
}

} // namespace

// Requests from several askers are worked off one after the other, and every receiver sees every answer.
TEST(DatenbankThread, AnswersComeInTheOrderAskedEachWithItsNumberAndEveryReceiverGetsThem)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, Rangfolge(30));
    TDatenbankThread thread;
    TEmpfang fenster(thread), web(thread);
    thread.SetzeDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
    const quint64 oeffnen = thread.Oeffne();
    const quint64 lesen = thread.LiesRangliste();
    thread.SetzeDatenbank(verzeichnis.Pfad(QStringLiteral("woanders.fdb")));
    const quint64 woanders = thread.LiesRangliste();
    EXPECT_EQ(thread.OffeneAnfragen(), 3);
    ASSERT_NE(web.Warte(woanders), nullptr);

    EXPECT_EQ(thread.OffeneAnfragen(), 0);
    for (const TEmpfang *empfang : {&fenster, &web}) {
        ASSERT_EQ(empfang->antworten.size(), 3u);
        EXPECT_EQ(empfang->antworten[0].nr, oeffnen);
        EXPECT_FALSE(empfang->antworten[0].fehler);
        EXPECT_TRUE(empfang->antworten[0].offen);
        EXPECT_EQ(empfang->antworten[1].nr, lesen);
        EXPECT_EQ(empfang->antworten[1].rangliste.ZeilenAnzahl(), 30);
        EXPECT_EQ(empfang->antworten[2].nr, woanders);
        EXPECT_THAT(Text(&empfang->antworten[2]), HasSubstr("woanders.fdb"))
            << "each request takes along the database in effect when it was made";
        EXPECT_FALSE(empfang->antworten[2].offen);
    }
    EXPECT_FALSE(thread.IstOffen());
}

// A read that can wait runs the same query in the same kind of transaction as the window's, and says
// when it began; once every request is answered it is made at once.
TEST(DatenbankThread, AReadWhenFreeFetchesWhatAReadFetchesAndWhenItBegan)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, Rangfolge(30));
    TDatenbankThread thread;
    TEmpfang empfang(thread);
    thread.SetzeDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
    const TDatenbankAntwort *fenster = empfang.Warte(thread.LiesRangliste());
    ASSERT_NE(fenster, nullptr);
    const TRangliste gelesen = fenster->rangliste;
    {
        TEventDatenbank datenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        datenbank.FuehreAus(QStringLiteral("UPDATE fsschuetzen SET Name = 'Neu' WHERE Name = 'Name1'"));
    }

    const QDateTime vorher = QDateTime::currentDateTime();
    const quint64 nr = thread.LiesRanglisteWennFrei();
    ASSERT_NE(nr, 0u);
    const TDatenbankAntwort *web = empfang.Warte(nr);
    ASSERT_NE(web, nullptr);
    ASSERT_FALSE(web->fehler) << Text(web);
    EXPECT_GE(web->gelesen, vorher);
    EXPECT_LE(web->gelesen, QDateTime::currentDateTime());
    ASSERT_EQ(web->rangliste.ZeilenAnzahl(), gelesen.ZeilenAnzahl());
    ASSERT_EQ(web->rangliste.SpaltenAnzahl(), gelesen.SpaltenAnzahl());
    int geaendert = 0;
    for (int zeile = 0; zeile < gelesen.ZeilenAnzahl(); ++zeile)
        for (int spalte = 0; spalte < gelesen.SpaltenAnzahl(); ++spalte)
            geaendert += web->rangliste.Wert(zeile, spalte) != gelesen.Wert(zeile, spalte);
    EXPECT_EQ(geaendert, 1) << "what was committed since, and nothing else";
}

// A server whose packets the network drops: the client waits in the kernel's retries for two minutes.
// The answer comes at the limit all the same; meanwhile no other attempt starts, and every request is
// answered at once; the first request after the client has let go makes the next attempt.
TEST(DatenbankThread, AnAttemptTheNetworkDropsIsAnsweredAtTheLimitAndNoOtherStartsUntilTheClientLetsGo)
{
    TVerstopfterPort verstopft;
    const auto thread = HinterVerstopftemPort(verstopft, 1s);
    TEmpfang empfang(*thread);

    const quint64 erste = thread->LiesRangliste();
    EXPECT_EQ(thread->LiesRanglisteWennFrei(), 0u) << "a read that can wait is not made while one is under way";
    EXPECT_EQ(thread->OffeneAnfragen(), 1);
    const TDatenbankAntwort *antwort = empfang.Warte(erste);
    ASSERT_NE(antwort, nullptr);
    const std::string gehalten = Text(antwort);
    EXPECT_THAT(gehalten,
                HasSubstr("kann nicht geöffnet werden:\nKeine Antwort innert 1 Sekunden; der "
                          "Firebird-Client wartet weiter, und bis er aufgibt, beginnt kein neuer Versuch"));
    EXPECT_GE(empfang.zeiten.back(), 1s);
    EXPECT_LT(empfang.zeiten.back(), 4s) << "at the limit, not when the client gives up";

    const auto vorher = empfang.zeiten.back();
    const TDatenbankAntwort *waehrend = empfang.Warte(thread->LiesRangliste());
    ASSERT_NE(waehrend, nullptr);
    EXPECT_EQ(Text(waehrend), gehalten);
    EXPECT_LT(empfang.zeiten.back() - vorher, 1s) << "answered at once, while the client holds the attempt";
    const quint64 wennFrei = thread->LiesRanglisteWennFrei();
    ASSERT_NE(wennFrei, 0u) << "nothing is under way for the display: the watchdog has answered";
    EXPECT_EQ(Text(empfang.Warte(wennFrei)), gehalten) << "and it starts no attempt either";
    EXPECT_LT(empfang.zeiten.back() - vorher, 1s);

    // Refused from now on: the held attempt's next SYN ends it, and then the next attempt is made.
    verstopft.GibFrei();
    std::string danach = gehalten;
    for (int versuch = 0; versuch < 150 && danach == gehalten; ++versuch) {
        LaufeFuer(100ms);
        danach = Text(empfang.Warte(thread->LiesRangliste()));
    }
    EXPECT_THAT(danach, HasSubstr("Unable to complete network request to host \"127.0.0.1\""));
}

// The window closes while the client holds an attempt: the thread gets its moment to end, and is then
// left to the client, which may hold it for two minutes more; its answer goes nowhere.
TEST(DatenbankThread, ClosingWhileTheClientHoldsAnAttemptTakesAMomentAndLeavesTheThreadToTheClient)
{
    TVerstopfterPort verstopft;
    auto thread = HinterVerstopftemPort(verstopft);
    thread->LiesRangliste();
    LaufeFuer(300ms);

    QElapsedTimer uhr;
    uhr.start();
    thread.reset();
    EXPECT_LT(uhr.elapsed(), 1500) << "the program's end may not wait for the client";
    EXPECT_TRUE(DatenbankThreadVerlassen());

    // The thread ends once the client lets go: before this test's process ends, which would wait for it.
    verstopft.GibFrei();
    EXPECT_TRUE(LaufeBis([] { return !DatenbankThreadVerlassen(); }, 1min));
}

// The window closes while an answer is on its way: before the request is worked off, while, or after
// its answer was posted. Nothing reaches the asker that has gone.
TEST(DatenbankThread, AnAnswerOnItsWayWhenItsAskerGoesGoesNowhere)
{
    TArbeitsVerzeichnis verzeichnis;
    LegeEventAn(verzeichnis, Rangfolge(30));
    int beantwortet = 0;
    for (int warten = 0; warten < 20; ++warten) {
        auto thread = std::make_unique<TDatenbankThread>();
        QObject::connect(thread.get(), &TDatenbankThread::Beantwortet, [&] { ++beantwortet; });
        thread->SetzeDatenbank(verzeichnis.Pfad(QStringLiteral("fs.fdb")));
        thread->LiesRangliste();
        // Not a timer: only a varying moment for the asker to go.
        std::this_thread::sleep_for(std::chrono::milliseconds(warten));
        thread.reset();
        LaufeFuer(10ms);
    }
    EXPECT_EQ(beantwortet, 0);
    EXPECT_FALSE(DatenbankThreadVerlassen());
}
