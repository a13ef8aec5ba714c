/*
 * Prepares an event folder with the demo tool, starts the program in it on a virtual screen and
 * waits for its window. Teardown ends the program before the session and its X server go. In
 * between, tests poll screenshots until a check holds and judge regions by counting pixels.
 */
#include "tests/e2e/EndeZuEnde.h"

#include <set>

#include <QFile>

using namespace std::chrono_literals;

namespace {

constexpr auto startFrist = 30s;
constexpr auto anzeigeFrist = 15s;

} // namespace

void EndeZuEnde::SetUp()
{
    anlass = verzeichnis.Pfad(QStringLiteral("anlass"));
    umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
    QProcess demo;
    StirbMitDemTest(demo);
    demo.start(QStringLiteral(RANGLISTE_DEMO), {anlass});
    ASSERT_TRUE(demo.waitForFinished(60000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    // Written after the demo tool has succeeded and before the program starts, so the program
    // finds it on starting.
    if (!bereitstellung.isEmpty()) {
        QFile ini(anlass + QStringLiteral("/Rangliste.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(bereitstellung);
    }

    sitzung = std::make_unique<TXSitzung>(bildschirmGroesse);
    sitzung->Starte(programm, QStringLiteral(RANGLISTE_PROGRAMM), anlass, umgebung);
    // Also stops when the program has ended, so a crash at startup fails at once instead of after
    // 30 seconds.
    const bool erschienen = WarteBis(startFrist, [this] {
        fenster = sitzung->SichtbaresFenster(fensterTitel);
        return fenster || programm.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(erschienen && fenster) << "no window \"" << fensterTitel.toStdString() << "\"; the program "
                                       << (programm.state() == QProcess::NotRunning ? "ended" : "runs");
}

void EndeZuEnde::TearDown()
{
    // GoogleTest calls this after a failed SetUp too, when the program may never have started and
    // the session may still be null.
    if (programm.state() != QProcess::NotRunning) {
        programm.kill();
        programm.waitForFinished(10000);
    }
    sitzung.reset();
}

QImage EndeZuEnde::ZeigtBald(const std::function<bool(const QImage &)> &pruefung) const
{
    QImage bild;
    WarteBis(anzeigeFrist, [&] {
        bild = sitzung->Bildschirmfoto(*fenster);
        // The check never sees a null picture. After a timeout the last picture is returned even
        // if it failed, so callers check it again.
        return !bild.isNull() && pruefung(bild);
    });
    return bild;
}

// QRect's bottom() and right() are the last pixels inside, hence <=; the region must lie within
// the picture.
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
