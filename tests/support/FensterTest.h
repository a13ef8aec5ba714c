#pragma once

#include <memory>

#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "display/ResultatEingabe.h"
#include "tests/support/EventFixture.h"
#include "tests/support/QStringDrucken.h"

// The real window, shown on the offscreen platform in a working directory of its own, with its controls
// found by name as any accessibility tool would find them.
class TFensterTest : public testing::Test
{
protected:
    TArbeitsVerzeichnis verzeichnis;
    std::unique_ptr<TSFSchuetzen> fenster;

    // The window, shown, once the database thread has answered what start-up and the first show asked.
    void Oeffne();
    // A tick of the page timer, and the reload it asked for, if any, shown.
    void Tick();
    // Until the database thread has answered every request of the window, and the window has taken the
    // answers; a minute at most.
    void WarteAufDatenbank();

    template <class Widget>
    Widget *Steuerelement(const char *name) const
    {
        auto *widget = fenster->findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTableView *Gitter() const { return Steuerelement<QTableView>("DBGridSF"); }
    QTableWidget *Raenge() const { return Steuerelement<QTableWidget>("RangNr"); }
    QLineEdit *Feld(const char *name) const { return Steuerelement<QLineEdit>(name); }
    QTimer *Timer() const { return Steuerelement<QTimer>("TimerScroll"); }

    // The rank column's rows 1 to 22, as text.
    QStringList RangSpalte() const;
    // The first and last result row the grid shows, 1-based, judged from its viewport.
    std::pair<int, int> SichtbareZeilen() const;
    // Every message the operator has been or will be shown since the window opened.
    QStringList Meldungen() const;
    void SchliesseMeldung();
};

// "from".."to" as the rank column shows it, followed by empty rows up to 22.
QStringList RangTexte(int von, int bis);
