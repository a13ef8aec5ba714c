/*
 * Tests the window as it stands after opening: positions, fonts, captions, default values, row
 * alignment and tab order. The expected geometry comes from the table in FensterLayout.h, so
 * moving a control there moves the expectation too, while the window size, captions and row height
 * are written out here. Controls are looked up by object name, which therefore has to match the
 * name in the table.
 */
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

#include <gmock/gmock.h>

#include "display/FensterLayout.h"
#include "tests/support/FensterTest.h"

using FensterAufbau = TFensterTest;

TEST_F(FensterAufbau, EveryControlStandsWhereTheLayoutPutsItWithItsFont)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    EXPECT_EQ(fenster->windowTitle(), "Laufende Rangliste / Classement actuel");
    EXPECT_EQ(fenster->objectName(), "SFSchuetzen");
    EXPECT_EQ(fenster->centralWidget()->size(), QSize(1262, 757));
    EXPECT_EQ(fenster->pos(), QPoint(0, 0));
    EXPECT_FALSE(fenster->windowIcon().isNull());

    for (const TLage &lage : Lage::steuerelemente) {
        auto *widget = Steuerelement<QWidget>(lage.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(lage.links, lage.oben, lage.breite, lage.hoehe)) << lage.name;
        // A font size of 0 means that the entry sets no font of its own, so there is nothing to
        // compare.
        if (lage.schrift > 0) {
            EXPECT_EQ(widget->font().pixelSize(), lage.schrift) << lage.name;
            EXPECT_EQ(widget->font().bold(), lage.fett) << lage.name;
        }
    }
    const QPalette grund = fenster->centralWidget()->palette();
    EXPECT_EQ(grund.color(QPalette::Window), QColor(Qt::yellow));

    const std::pair<const char *, const char *> beschriftungen[] = {
        {"Label2", "Rollen bis"},
        {"Label1", ". Rang"},
        {"LabelScrollZyklus", "Rollen nach"},
        {"LabelSec", "Sec."},
        {"LabelTeilnehmer", "Teilnehmer"},
    };
    for (const auto &[name, text] : beschriftungen)
        EXPECT_EQ(Steuerelement<QLabel>(name)->text(), text) << name;
    EXPECT_EQ(Feld("MaxRang")->text(), "9999");
    EXPECT_EQ(Feld("ScrollZeit")->text(), "30");
    EXPECT_TRUE(Feld("AnzahlRecords")->isReadOnly());
    EXPECT_EQ(Timer()->interval(), 30000);
    EXPECT_TRUE(Timer()->isActive());
}

TEST_F(FensterAufbau, TheGridShowsExactly22WholeRowsInLineWithTheRankColumn)
{
    LegeEventAn(verzeichnis, Rangfolge(60));
    Oeffne();
    EXPECT_TRUE(Gitter()->isVisible());
    // 22 rows of 27 pixels make 594. A viewport even one pixel off would cut a row or show part of
    // a 23rd.
    EXPECT_EQ(Gitter()->viewport()->height(), 22 * 27);
    EXPECT_EQ(Gitter()->horizontalHeader()->height(), 27);
    EXPECT_EQ(Raenge()->horizontalHeader()->height(), 27);
    EXPECT_EQ(Raenge()->horizontalHeaderItem(0)->text(), "Rang");
    // The two viewports have different parents, so their tops are comparable only in window
    // coordinates. Equal tops and equal row positions together put each rank beside its row.
    EXPECT_EQ(Gitter()->mapTo(fenster.get(), Gitter()->viewport()->geometry().topLeft()).y(),
              Raenge()->mapTo(fenster.get(), Raenge()->viewport()->geometry().topLeft()).y());
    for (int zeile = 0; zeile < 22; ++zeile)
        EXPECT_EQ(Gitter()->rowViewportPosition(zeile), Raenge()->rowViewportPosition(zeile));
    EXPECT_TRUE(Gitter()->horizontalScrollBar()->isVisible());
    // 60 rows do not fit into 22, so the vertical bar has to show.
    EXPECT_TRUE(Gitter()->verticalScrollBar()->isVisible());
    EXPECT_EQ(Gitter()->verticalHeader()->width(), 11);
}

TEST_F(FensterAufbau, KeyboardFocusMovesFromTheGridThroughTheBoxes)
{
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    QStringList reihenfolge;
    QWidget *w = Gitter();
    for (int i = 0; i < 5; ++i) {
        reihenfolge.append(w->objectName());
        w = w->nextInFocusChain();
        // The focus chain also holds widgets that take no focus, such as labels, and the Tab key
        // passes over them. The chain is a ring, so the search comes back to a focusable widget at
        // the latest when it reaches its start.
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
    }
    EXPECT_THAT(reihenfolge, testing::ElementsAre("DBGridSF", "AnzahlRecords", "RangNr", "ScrollZeit", "MaxRang"));
}
