#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>

#include <gmock/gmock.h>

#include "tests/support/FensterTest.h"

namespace {

// Every timer that runs in the window, by the name of its object (or class, where it has none).
QStringList LaufendeTimer(const QObject &fenster)
{
    QStringList timer;
    QList<QObject *> objekte = fenster.findChildren<QObject *>();
    objekte.prepend(const_cast<QObject *>(&fenster));
    for (QObject *objekt : objekte)
        for (const auto &t : QAbstractEventDispatcher::instance()->registeredTimers(objekt))
            timer.append((objekt->objectName().isEmpty() ? QString::fromLatin1(objekt->metaObject()->className())
                                                         : objekt->objectName())
                         + QLatin1Char('/') + QString::number(t.interval));
    return timer;
}

void Tippe(QWidget *feld, const QString &text)
{
    feld->setFocus(Qt::OtherFocusReason);
    for (QChar zeichen : text) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(zeichen));
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(zeichen));
        QApplication::sendEvent(feld, &los);
    }
}

} // namespace

// Between two page turns the display sleeps: nothing runs but the paging timer, also once the operator
// has typed into one of its boxes and left the focus there.
class Ruhe : public TFensterTest
{
protected:
    // What the last events left to do once (a delayed layout, which may post another) is done; a
    // timer that keeps running stays.
    static void Ruhig()
    {
        for (int runde = 0; runde < 5; ++runde)
            QApplication::processEvents();
    }

    void SetUp() override
    {
        LegeEventAn(verzeichnis, Rangfolge(60));
        Oeffne();
        fenster->activateWindow();
        QApplication::setActiveWindow(fenster.get());
        Ruhig();
    }
};

TEST_F(Ruhe, OnlyThePagingTimerRunsAfterTypingIntoTheBoxes)
{
    EXPECT_THAT(LaufendeTimer(*fenster), testing::ElementsAre("TimerScroll/30000"));
    for (const char *name : {"ScrollZeit", "MaxRang"}) {
        SCOPED_TRACE(name);
        Feld(name)->clear();
        Tippe(Feld(name), QStringLiteral("45"));
        Ruhig();
        ASSERT_TRUE(Feld(name)->hasFocus());
        EXPECT_EQ(Feld(name)->text(), "45") << "the typing is taken";
        EXPECT_THAT(LaufendeTimer(*fenster), testing::ElementsAre("TimerScroll/30000"));
    }
    Tick();
    EXPECT_EQ(Timer()->interval(), 45000) << "and the next tick reads it";
}
