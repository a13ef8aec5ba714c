#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "display/MeldungsProtokoll.h"
#include "tests/support/Ereignisschleife.h"
#include "tests/support/FensterTest.h"

using namespace std::chrono_literals;

// Standard error that nobody reads: a pipe that its reader holds open and never drains, as a stalled
// service manager or a terminal paused with Ctrl+S leaves it. Once its 64 KB are full, every write to
// it waits for the reader.
class VollesProtokoll : public TFensterTest
{
protected:
    void SetUp() override
    {
        // As the program's main does, so that Qt's own warnings cannot hold the window either.
        LeiteQtMeldungenUm();
        ASSERT_EQ(::pipe2(rohr_, O_CLOEXEC), 0);
        standardfehler_ = ::dup(STDERR_FILENO);
    }

    void TearDown() override
    {
        if (umgeleitet_)
            ::dup2(standardfehler_, STDERR_FILENO);
        ::close(standardfehler_);
        ::close(rohr_[0]);
        ::close(rohr_[1]);
    }

    void LeiteUm()
    {
        ASSERT_TRUE(LeereProtokoll(10s)) << "what came before goes to the real standard error";
        ASSERT_GE(::dup2(rohr_[1], STDERR_FILENO), 0);
        umgeleitet_ = true;
    }

    // Reads what the pipe holds and what follows, until nothing has come for a second.
    QString LiesAus()
    {
        QByteArray gelesen;
        char puffer[65536];
        pollfd warten{rohr_[0], POLLIN, 0};
        while (::poll(&warten, 1, 1000) > 0) {
            const ssize_t n = ::read(rohr_[0], puffer, sizeof puffer);
            if (n <= 0)
                break;
            gelesen.append(puffer, n);
        }
        return QString::fromLocal8Bit(gelesen);
    }

private:
    int rohr_[2] = {-1, -1};
    int standardfehler_ = -1;
    bool umgeleitet_ = false;
};

TEST_F(VollesProtokoll, TheWindowGoesOnAndTheLinesThatFoundTheLogFullAreCountedOnceItDrains)
{
    // No database: every tick runs the query again and reports a line.
    Oeffne();
    ASSERT_EQ(Meldungen().size(), 1);
    LeiteUm();

    constexpr int ticks = 3000;
    const TSchleifenSonde sonde;
    for (int tick = 1; tick <= ticks; ++tick) {
        Tick();
        if (tick % 100 == 0)
            LaufeFuer(10ms); // the window's event loop turns, and the probe with it
    }
    EXPECT_FALSE(LeereProtokoll(0ms)) << "the lines wait: nobody reads the log";
    // The operator can still close the box, and the next failure opens another.
    SchliesseMeldung();
    Tick();
    LaufeFuer(10ms);
    EXPECT_EQ(Meldungen().size(), 1);
    EXPECT_LT(sonde.LaengsteLuecke(), 1s) << "the window's thread never waits for the log";

    const QStringList zeilen = LiesAus().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression zaehlung(QStringLiteral("^[-0-9]{10} [:0-9]{8} ([0-9]+) Meldungen fehlen hier: das "
                                                            "Protokoll nahm sie nicht an, solange es voll war\\.?$"));
    int berichtet = 0;
    int gezaehlt = -1;
    int zeileDerZaehlung = -1;
    QString letzteZeit;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QRegularExpressionMatch treffer = zaehlung.match(zeilen[i]);
        if (treffer.hasMatch()) {
            EXPECT_EQ(gezaehlt, -1) << "one count, once the log took lines again";
            gezaehlt = treffer.captured(1).toInt();
            zeileDerZaehlung = i;
        } else if (zeilen[i].contains(QStringLiteral("kann nicht geöffnet werden"))) {
            ++berichtet;
            EXPECT_GE(zeilen[i].left(19), letzteZeit) << "in the order reported";
            letzteZeit = zeilen[i].left(19);
        }
    }
    ASSERT_GE(zeileDerZaehlung, 0) << zeilen.size() << " lines, none with the count";
    EXPECT_GT(zeileDerZaehlung, wartendeProtokollZeilen) << "the lines that waited were written first";
    EXPECT_GT(gezaehlt, 0);
    EXPECT_GE(berichtet + gezaehlt, ticks + 1) << "every report's line was written or counted";
    EXPECT_LE(berichtet, ticks + 1);
}
