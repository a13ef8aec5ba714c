#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/e2e/XSitzung.h"
#include "tests/support/ArbeitsVerzeichnis.h"

inline const QString fensterTitel = QStringLiteral("Laufende Rangliste / Classement actuel");

// The built program, started as an operator starts it: in the working directory of a demo event,
// on a screen of its own. Whatever a test leaves running is killed when the fixture goes. A derived
// fixture sets the screen and the event's Rangliste.ini in its constructor.
class EndeZuEnde : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Grabs the window until what it shows passes the check, or the time is up; the last picture.
    QImage ZeigtBald(const std::function<bool(const QImage &)> &pruefung) const;

    // The program runs in the test's environment with these variables added.
    QProcessEnvironment umgebung;
    QSize bildschirmGroesse{1280, 800};
    // Written into the event as its Rangliste.ini, where not empty.
    QByteArray bereitstellung;
    TArbeitsVerzeichnis verzeichnis;
    // The user's runtime folder for the programs started here, which keep their locks there.
    QTemporaryDir laufzeit;
    QString anlass;
    std::unique_ptr<TXSitzung> sitzung;
    QProcess programm;
    std::optional<unsigned long> fenster;
};

// Counts of a region's pixels: the window's yellow ground, dark ones (text and lines), distinct colours.
int Gelbe(const QImage &bild, const QRect &bereich);
int Dunkle(const QImage &bild, const QRect &bereich);
int Farben(const QImage &bild, const QRect &bereich);
