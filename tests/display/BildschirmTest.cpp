/*
 * Checks that the ranking window fits its layout to simulated screens, which change in size, pixel
 * ratio and number while the program runs. A typical test sets the screens, writes an event,
 * pictures and settings into the working directory, opens the window and compares positions, fonts
 * and pictures with the designed numbers times the factor. Screens and settings must be in place
 * before the window opens; later screen changes reach the open window through the event loop. The
 * set of screens belongs to the platform and outlives a test, so the fixture saves it first and
 * puts it back at the end.
 */
#include <cmath>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <gmock/gmock.h>

#include "display/BildschirmWahl.h"
#include "display/FensterLayout.h"
#include "display/ZeigerAusblender.h"
#include "results/RanglistenAbfrage.h"
#include "tests/support/FensterTest.h"
#include "tests/support/JpegTestdaten.h"
#include "tools/JpegSchreiber.h"

namespace {

// One simulated screen. The geometry is in device-independent pixels on the common desktop: 1920
// by 1080 at pixel ratio 2 stands for 3840 by 2160 device pixels, yet the layout is fitted to the
// 1080.
struct TBildschirm
{
    QString name;
    QRect geometrie;
    double pixelVerhaeltnis = 1.0;
};

// The offscreen platform takes a new set of screens at run time, by name: a name it knows keeps its
// screen and changes its size, a new name plugs a screen in, a missing one unplugs it.
using TSetzeKonfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
using TLiesKonfiguration = QJsonObject (*)(QPlatformNativeInterface *);

QPlatformNativeInterface *Plattform()
{
    return QGuiApplication::platformNativeInterface();
}

// The platform hands out its functions by name as untyped pointers, so the cast is unchecked: the
// alias has to match the function's real signature exactly.
QJsonObject Konfiguration()
{
    auto lies = reinterpret_cast<TLiesKonfiguration>(Plattform()->nativeResourceForIntegration("configuration"));
    return lies(Plattform());
}

// Replaces the platform's whole configuration, so callers pass a complete object, usually one that
// was read before and altered.
void SetzeKonfiguration(const QJsonObject &konfiguration)
{
    auto setze = reinterpret_cast<TSetzeKonfiguration>(Plattform()->nativeResourceForIntegration("setConfiguration"));
    setze(konfiguration, Plattform());
    // Tests look at the window as soon as this returns, so the events caused by the screen change
    // must be delivered here. The second pass takes up what handling the first has left in the
    // queue.
    QApplication::processEvents();
    QApplication::processEvents();
}

class Bildschirme : public TFensterTest
{
protected:
    QJsonObject vorher_;

    void SetUp() override
    {
        // Taken before the test changes any screen, so that TearDown can bring back exactly this
        // set.
        vorher_ = Konfiguration();
        ASSERT_FALSE(vorher_.isEmpty()) << "the offscreen platform is needed";
    }

    void TearDown() override
    {
        // The window goes first; otherwise it would still react to the old screens coming back and
        // lay itself out once more.
        fenster.reset();
        SetzeKonfiguration(vorher_);
    }

    // The first screen keeps the platform's own name, so that it stays the primary screen throughout.
    static void SetzeBildschirme(const std::vector<TBildschirm> &bildschirme)
    {
        // The list is the complete new set in order: a screen left out here is unplugged, which is
        // how the tests take the second one away.
        QJsonArray liste;
        for (const TBildschirm &b : bildschirme)
            liste.append(QJsonObject{{"name", b.name},
                                     {"x", b.geometrie.x()},
                                     {"y", b.geometrie.y()},
                                     {"width", b.geometrie.width()},
                                     {"height", b.geometrie.height()},
                                     {"dpr", b.pixelVerhaeltnis}});
        // Starts from the current configuration and replaces only the screens, so that its other
        // entries keep their values.
        QJsonObject konfiguration = Konfiguration();
        konfiguration[QStringLiteral("screens")] = liste;
        SetzeKonfiguration(konfiguration);
    }

    // Supplies the section's header itself; the lines passed in must each end with a newline. It
    // has to run before Oeffne for the window to open with these settings.
    void SchreibeAnzeige(const QByteArray &zeilen) const
    {
        verzeichnis.Schreibe(QStringLiteral("Rangliste.ini"), "[Anzeige]\n" + zeilen);
    }

    // The widget that carries the scaled layout. It is not the central widget: over a full screen
    // that one fills the whole screen, while this one stands in its middle.
    QWidget *Flaeche() const { return Steuerelement<QWidget>("Flaeche"); }

    // Takes a rectangle in the widget's own coordinates. Mapping the corner alone is enough, since
    // widgets are only shifted against the screen, never scaled; the result can be compared with a
    // screen's geometry directly.
    QRect AufDemBildschirm(const QWidget *widget, QRect rechteck) const
    {
        return QRect(widget->mapToGlobal(rechteck.topLeft()), rechteck.size());
    }
};

// On both screens the height limits a fitted layout of 1262 by 757: 1080 / 757 is 1.427, while
// 1920 / 1262 would allow 1.521. The expected factors therefore divide by 757, and space is left
// over at the sides.
const TBildschirm fullHd{QString(), QRect(0, 0, 1920, 1080)};
const TBildschirm uhd{QString(), QRect(0, 0, 3840, 2160)};

// Halves go away from zero: 757 at factor 1.5 is 1135.5 and becomes 1136.
int Gerundet(double wert)
{
    return int(std::lround(wert));
}

::testing::AssertionResult Etwa(int ist, double soll)
{
    // One pixel either way is allowed because a leftover may be odd: a surface 3601 wide on a
    // screen of 3840 leaves 239, and neither 119 nor 120 is exactly half of it.
    if (std::abs(ist - soll) <= 1.0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ist << " is not about " << soll;
}

// One setting on one screen with the factor expected from it. The name becomes part of the test's
// name, where GoogleTest takes only letters, digits and underscores, hence factor1_5.
struct TSkalierungsFall
{
    const char *name;
    TBildschirm bildschirm;
    QByteArray anzeige;
    double faktor;
    bool vollbild;
};

class Skalierung : public Bildschirme, public ::testing::WithParamInterface<TSkalierungsFall>
{
};

// Every control at the factor: position, size and font, inside the screen; the grid's 22 rows at the
// factor's row height, in line with the rank column; the columns and the pictures at the factor.
TEST_P(Skalierung, EveryControlStandsAtTheFactorInsideTheScreen)
{
    const TSkalierungsFall &fall = GetParam();
    SetzeBildschirme({fall.bildschirm});
    // Sixty ranks are more than the 22 rows hold, so the first page is full and every visible row
    // can be checked.
    LegeEventAn(verzeichnis, Rangfolge(60));
    verzeichnis.Schreibe(QStringLiteral("Sponsoring1.jpg"), KodiereJpeg(Einfarbig(QSize(400, 100), Qt::red)));
    SchreibeAnzeige(fall.anzeige);
    Oeffne();
    // A rejected setting would leave the window at factor 1, so the test stops here with the
    // message instead of failing at every measurement below.
    ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join(QStringLiteral("; ")).toStdString();
    const double f = fall.faktor;
    EXPECT_DOUBLE_EQ(fenster->Layout().Faktor(), f);

    const QRect bildschirm = fall.bildschirm.geometrie;
    if (fall.vollbild) {
        EXPECT_TRUE(fenster->isFullScreen());
        EXPECT_TRUE(fenster->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(fenster->frameGeometry(), bildschirm);
        EXPECT_EQ(fenster->centralWidget()->geometry(), QRect(QPoint(0, 0), bildschirm.size()));
    } else {
        EXPECT_FALSE(fenster->isFullScreen());
        EXPECT_TRUE(bildschirm.contains(fenster->frameGeometry())) << "the window with its frame";
    }

    const QSize flaeche(Gerundet(1262 * f), Gerundet(757 * f));
    ASSERT_EQ(Flaeche()->size(), flaeche);
    const QRect aufDemSchirm = AufDemBildschirm(Flaeche(), Flaeche()->rect());
    EXPECT_TRUE(bildschirm.contains(aufDemSchirm));
    if (fall.vollbild) {
        EXPECT_TRUE(Etwa(aufDemSchirm.left() - bildschirm.left(), (bildschirm.width() - flaeche.width()) / 2.0))
            << "the layout stands in the middle";
        EXPECT_TRUE(Etwa(aufDemSchirm.top() - bildschirm.top(), (bildschirm.height() - flaeche.height()) / 2.0));
    }
    // On the full HD screen the fitted surface is 1800 wide, which leaves 60 pixels on each side
    // where the central widget's own colour is seen.
    EXPECT_EQ(fenster->centralWidget()->palette().color(QPalette::Window), QColor(Qt::yellow));

    for (const TLage &lage : Lage::steuerelemente) {
        SCOPED_TRACE(lage.name);
        auto *widget = Steuerelement<QWidget>(lage.name);
        ASSERT_NE(widget, nullptr);
        const QRect g = widget->geometry();
        EXPECT_TRUE(Etwa(g.x(), lage.links * f));
        EXPECT_TRUE(Etwa(g.y(), lage.oben * f));
        EXPECT_TRUE(Etwa(g.width(), lage.breite * f));
        EXPECT_TRUE(Etwa(g.height(), lage.hoehe * f));
        // An entry without a font size of its own takes that of SFSchuetzen, and this size is then
        // scaled like the others.
        const int schrift = lage.schrift > 0 ? lage.schrift : Lage::SFSchuetzen.schrift;
        EXPECT_EQ(widget->font().pixelSize(), Gerundet(schrift * f));
        EXPECT_EQ(widget->font().bold(), lage.fett);
        // The rank column reaches two designed pixels past the left edge, where the surface cuts it off.
        EXPECT_TRUE(bildschirm.contains(AufDemBildschirm(Flaeche(), g.intersected(Flaeche()->rect()))));
        EXPECT_TRUE(widget->isVisible());
    }

    // The row height is rounded first and then multiplied. At 1080 / 757 a row is 38.5, so 39, and
    // 22 rows make 858; scaling the designed 594 as a whole would give 847 and cut into the last
    // row.
    const int zeile = Gerundet(27 * f);
    EXPECT_EQ(Gitter()->viewport()->height(), 22 * zeile) << "exactly 22 whole rows";
    EXPECT_EQ(Gitter()->horizontalHeader()->height(), zeile);
    EXPECT_EQ(Raenge()->horizontalHeader()->height(), zeile);
    // The two tables lie at different places, so their first rows are compared in the window's
    // coordinates. Equal row positions below then keep each rank beside its line in the grid.
    EXPECT_EQ(Gitter()->mapTo(fenster.get(), Gitter()->viewport()->geometry().topLeft()).y(),
              Raenge()->mapTo(fenster.get(), Raenge()->viewport()->geometry().topLeft()).y());
    for (int z = 0; z < 22; ++z)
        EXPECT_EQ(Gitter()->rowViewportPosition(z), Raenge()->rowViewportPosition(z)) << z;
    EXPECT_EQ(SichtbareZeilen(), std::make_pair(1, 22));
    EXPECT_EQ(RangSpalte(), RangTexte(1, 22));
    EXPECT_EQ(Gitter()->verticalHeader()->width(), Gerundet(11 * f));
    EXPECT_EQ(Gitter()->horizontalHeader()->font().pixelSize(), Gerundet(19 * f));
    EXPECT_EQ(Raenge()->horizontalHeader()->font().pixelSize(), Gerundet(19 * f));
    // The designed widths in column order. Each is scaled and rounded by itself, so the 600
    // becomes 1712 at 2160 / 757.
    const int breiten[] = {50, 155, 120, 60, 30, 175, 600};
    for (int spalte = 0; spalte < 7; ++spalte)
        EXPECT_EQ(Gitter()->columnWidth(spalte), Gerundet(breiten[spalte] * f)) << spalte;

    // Label sizes are device-independent, pixmap sizes are in device pixels. At factor 1080 / 757
    // and ratio 2, Image2 is 485 wide and its pixmap must be 970; a pixmap of 485 would be blown
    // up on the screen.
    const qreal dpr = fall.bildschirm.pixelVerhaeltnis;
    for (const char *bild : {"Image1", "Image2"}) {
        const QLabel *label = Steuerelement<QLabel>(bild);
        EXPECT_EQ(label->pixmap().size(), label->size() * dpr) << bild << ": drawn at the screen's own pixels";
        EXPECT_EQ(label->pixmap().devicePixelRatio(), dpr) << bild;
    }
    const QImage sponsor = Steuerelement<QLabel>("Image2")->pixmap().toImage();
    // No tick has come yet, so the margin is still the six pixels of start-up. At factor 1080 /
    // 757 and ratio 2 it is 17 device pixels: pixel 16 must be white and pixel 18 red, with the
    // border itself left out because of rounding.
    const int rand = Gerundet(6 * f * dpr);
    EXPECT_TRUE(FarbeEtwa(sponsor.pixel(rand - 1, rand - 1), Qt::white)) << "the margin grows with the factor";
    EXPECT_TRUE(FarbeEtwa(sponsor.pixel(rand + 1, rand + 1), Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Skalierung,
    ::testing::Values(
        TSkalierungsFall{"factor1", fullHd, "Skalierung=1\n", 1.0, false},
        TSkalierungsFall{"factor1_5", uhd, "Skalierung=1.5\n", 1.5, false},
        TSkalierungsFall{"factor1_5FullScreen", uhd, "Skalierung=1.5\nVollbild=ja\n", 1.5, true},
        TSkalierungsFall{"fitFullHdFullScreen", fullHd, "Skalierung=Bildschirm\nVollbild=ja\n", 1080.0 / 757, true},
        TSkalierungsFall{"fitUhdFullScreen", uhd, "Skalierung=Bildschirm\nVollbild=ja\n", 2160.0 / 757, true},
        // The offscreen platform's frames are 2 pixels wide on every side.
        TSkalierungsFall{"fitFullHdWindow", fullHd, "Skalierung=Bildschirm\n", 1076.0 / 757, false},
        TSkalierungsFall{"fitUhdAtPixelRatio2",
                         {QString(), QRect(0, 0, 1920, 1080), 2.0},
                         "Skalierung=Bildschirm\nVollbild=ja\n",
                         1080.0 / 757,
                         true}),
    [](const auto &info) { return std::string(info.param.name); });

// Without the section the window is the designed one at the top left, whatever the screen.
TEST_F(Bildschirme, TheDefaultIsTheDesignedLayoutAtTheTopLeft)
{
    // The large screen is chosen on purpose: a layout fitted without being asked would show here
    // as a factor above 1.
    SetzeBildschirme({uhd});
    LegeEventAn(verzeichnis, Rangfolge(3));
    Oeffne();
    EXPECT_EQ(fenster->Layout().Faktor(), 1.0);
    EXPECT_FALSE(fenster->isFullScreen());
    EXPECT_EQ(fenster->pos(), QPoint(0, 0));
    EXPECT_EQ(fenster->centralWidget()->size(), QSize(1262, 757));
    EXPECT_EQ(Gitter()->geometry(), QRect(60, 1, 1199, 648));
    EXPECT_FALSE(fenster->findChild<TZeigerAusblender *>()->IstAktiv());
}

// A bad value is reported as start-up fails, naming the key; the window keeps its designed layout.
TEST_F(Bildschirme, ABadSettingIsAStartUpFailureNamingTheKey)
{
    SetzeBildschirme({fullHd});
    LegeEventAn(verzeichnis, Rangfolge(3));
    // Each case has one bad entry. The first also holds a valid Vollbild=ja, which must not take
    // effect either: one bad value keeps the whole section from being applied.
    const std::pair<const char *, const char *> faelle[] = {
        {"Skalierung=gross\nVollbild=ja\n", "Rangliste.ini, [Anzeige]: Skalierung \"gross\" ist weder ein Faktor"},
        {"Vollbild=vielleicht\n", "Rangliste.ini, [Anzeige]: Vollbild \"vielleicht\" ist weder ja noch nein."},
        {"Bildschirm=0\n", "Rangliste.ini, [Anzeige]: Bildschirm \"0\" ist keine Bildschirmnummer"},
        {"Farbe=rot\n", "Rangliste.ini, [Anzeige]: unbekannter Schlüssel Farbe (bekannt sind"},
    };
    for (const auto &[zeilen, meldung] : faelle) {
        SCOPED_TRACE(zeilen);
        SchreibeAnzeige(zeilen);
        Oeffne();
        // Has to be an ASSERT, as the next line takes the first message and the list must not be
        // empty there.
        ASSERT_EQ(Meldungen().size(), 2) << "the failure, then that no database is opened";
        EXPECT_THAT(Meldungen().front().toStdString(), testing::HasSubstr(meldung));
        EXPECT_FALSE(Timer()->isActive()) << "the stages after it are skipped";
        EXPECT_EQ(fenster->Layout().Faktor(), 1.0);
        EXPECT_FALSE(fenster->isFullScreen());
        EXPECT_EQ(fenster->centralWidget()->size(), QSize(1262, 757));
        SchliesseMeldung();
    }
}

// A larger screen, or the same one at another resolution, fits the layout anew to the controls that
// are there: the ranking, the page shown, what was typed and the timer all stay.
TEST_F(Bildschirme, ANewResolutionFitsTheLayoutAgainAndTheStateStays)
{
    SetzeBildschirme({fullHd});
    LegeEventAn(verzeichnis, Rangfolge(60));
    verzeichnis.Schreibe(QStringLiteral("Sponsoring1.jpg"), KodiereJpeg(Einfarbig(QSize(400, 100), Qt::red)));
    SchreibeAnzeige("Skalierung=Bildschirm\nVollbild=ja\n");
    Oeffne();
    // Moves on to the second page, so that a pager that started over at the screen change would be
    // noticed.
    Tick();
    Feld("MaxRang")->setText(QStringLiteral("50"));
    // A QPointer turns null when its widget is destroyed. The comparison after the change thus
    // finds a rebuilt grid even if the new one happened to get the same address.
    const QPointer<QWidget> gitter = Gitter();
    ASSERT_EQ(RangSpalte(), RangTexte(23, 44));

    SetzeBildschirme({uhd});

    EXPECT_DOUBLE_EQ(fenster->Layout().Faktor(), 2160.0 / 757);
    EXPECT_EQ(fenster->frameGeometry(), uhd.geometrie);
    // The expected numbers follow from 2160 / 757, about 2.853: width 1262 gives 3600.95, the font
    // of 19 gives 54.2 and the row of 27 gives 77.04.
    EXPECT_EQ(Flaeche()->size(), QSize(3601, 2160));
    EXPECT_EQ(Gitter(), gitter.data()) << "the same controls";
    EXPECT_EQ(Gitter()->font().pixelSize(), 54);
    EXPECT_EQ(Gitter()->viewport()->height(), 22 * 77);
    EXPECT_EQ(SichtbareZeilen(), std::make_pair(23, 44));
    EXPECT_EQ(RangSpalte(), RangTexte(23, 44));
    // The grid is scrolled by one page while the rank column has just its 22 rows, so grid row 22
    // must stand level with rank row 0.
    for (int z = 0; z < 22; ++z)
        EXPECT_EQ(Gitter()->rowViewportPosition(z + 22), Raenge()->rowViewportPosition(z)) << z;
    for (const char *bild : {"Image1", "Image2"})
        EXPECT_EQ(Steuerelement<QLabel>(bild)->pixmap().size(), Steuerelement<QLabel>(bild)->size()) << bild;
    EXPECT_EQ(Steuerelement<QLabel>("Image2")->size(), QSize(970, 225));
    EXPECT_EQ(Feld("MaxRang")->text(), "50");
    EXPECT_EQ(fenster->max_rang, 50);
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "60");
    EXPECT_TRUE(Timer()->isActive());
    EXPECT_EQ(Gitter()->columnWidth(kolonne_vereinname), 1712);
    EXPECT_TRUE(Meldungen().isEmpty());

    // The page before ended at 44, short of 50, so another one follows. From 45 on only 16 ranks
    // are left, and the page begins at 39 instead to fill its 22 rows.
    Tick();
    EXPECT_EQ(RangSpalte(), RangTexte(39, 60)) << "the pager goes on where it was: the page that passes 50";
    EXPECT_EQ(SichtbareZeilen(), std::make_pair(39, 60));
}

// Unplugged, the chosen screen leaves the window on the one that remains, fitted to it; plugged in
// again, it gets the window back.
TEST_F(Bildschirme, WhenTheChosenScreenGoesTheWindowMovesToTheOtherAndBack)
{
    // Joins the first screen at its right edge, so global x values from 1920 on belong to it.
    const TBildschirm zweiter{QStringLiteral("TV"), QRect(1920, 0, 3840, 2160)};
    SetzeBildschirme({fullHd, zweiter});
    LegeEventAn(verzeichnis, Rangfolge(30));
    SchreibeAnzeige("Skalierung=Bildschirm\nVollbild=ja\nBildschirm=2\n");
    Oeffne();
    EXPECT_EQ(fenster->frameGeometry(), zweiter.geometrie);
    EXPECT_DOUBLE_EQ(fenster->Layout().Faktor(), 2160.0 / 757);
    EXPECT_EQ(fenster->screen()->name(), "TV");

    // The screen is taken away under the open window. Its number must stay remembered, as the
    // window returns further down without being opened again.
    SetzeBildschirme({fullHd});

    EXPECT_EQ(fenster->frameGeometry(), fullHd.geometrie);
    EXPECT_DOUBLE_EQ(fenster->Layout().Faktor(), 1080.0 / 757);
    EXPECT_EQ(Gitter()->viewport()->height(), 22 * 39);
    EXPECT_EQ(Feld("AnzahlRecords")->text(), "30");

    SetzeBildschirme({fullHd, zweiter});

    EXPECT_EQ(fenster->frameGeometry(), zweiter.geometrie);
    EXPECT_DOUBLE_EQ(fenster->Layout().Faktor(), 2160.0 / 757);
    EXPECT_TRUE(Meldungen().isEmpty());
}

// A window without a chosen screen stays where it opens; a screen number that is not connected
// leaves it there too, until that screen comes.
TEST_F(Bildschirme, AScreenNumberNotConnectedLeavesTheWindowWhereItOpens)
{
    SetzeBildschirme({fullHd});
    LegeEventAn(verzeichnis, Rangfolge(3));
    SchreibeAnzeige("Skalierung=1.5\nBildschirm=2\n");
    Oeffne();
    // A number without a screen is no error, unlike Bildschirm=0 among the bad settings, since the
    // screen may still be plugged in later.
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(fenster->pos(), QPoint(0, 0));
    // At 1136 the window is higher than the screen's 1080: a fixed factor is applied as given and
    // not reduced to fit.
    EXPECT_EQ(fenster->size(), QSize(1893, 1136));

    SetzeBildschirme({fullHd, {QStringLiteral("TV"), QRect(1920, 0, 3840, 2160)}});

    EXPECT_EQ(fenster->pos(), QPoint(1920, 0));
    EXPECT_EQ(fenster->size(), QSize(1893, 1136)) << "a fixed factor stays";
}

// How many rows of the emblem repeat the row above exactly: a picture blown up from a smaller one
// repeats nearly every other row, one drawn from a large enough source hardly any.
double WiederholteZeilen(const QImage &bild, int groesse)
{
    // Looks at the square of side groesse at the top left. Row 0 has no row above it, so groesse -
    // 1 pairs are compared; groesse must be at least 2 and no larger than the picture. Doubling a
    // picture would give about 0.5.
    int gleich = 0;
    for (int y = 1; y < groesse; ++y) {
        bool wie = true;
        for (int x = 0; x < groesse && wie; ++x)
            wie = bild.pixel(x, y) == bild.pixel(x, y - 1);
        gleich += wie;
    }
    return double(gleich) / (groesse - 1);
}

// The logo at the factor of a 4K screen, from its top-left corner: the emblem's centre lands where the
// factor puts it, and it is drawn from a source large enough for it.
TEST_F(Bildschirme, TheLogoIsDrawnAtTheFactorAndStaysSharp)
{
    SetzeBildschirme({uhd});
    SchreibeAnzeige("Skalierung=Bildschirm\nVollbild=ja\n");
    Oeffne();
    const double f = 2160.0 / 757;
    const QImage logo = Steuerelement<QLabel>("Image1")->pixmap().toImage();
    ASSERT_EQ(logo.size(), QSize(Gerundet(205 * f), Gerundet(68 * f)));
    // The emblem's centre is at 34, 34 by design, here pixel 97. The ring is probed at 54, 20 to
    // the right of it, and the background near the bottom right corner, clear of the emblem.
    const int mitte = Gerundet(34 * f);
    EXPECT_LT(qGray(logo.pixel(mitte, mitte)), 40) << "the black centre";
    EXPECT_GT(qGray(logo.pixel(Gerundet(54 * f), mitte)), 215) << "the white ring at radius 20";
    EXPECT_TRUE(FarbeEtwa(logo.pixel(Gerundet(200 * f), Gerundet(60 * f)), QColor(255, 255, 0), 30));
    // The emblem covers 171 rows here, so fewer than 34 of the 170 pairs may be equal.
    EXPECT_LT(WiederholteZeilen(logo, Gerundet(60 * f)), 0.2);
}

TEST_F(Bildschirme, ScreensAreNumberedFromThePrimary)
{
    // The platform lists the screens it plugs in by name.
    SetzeBildschirme({fullHd,
                      {QStringLiteral("Links"), QRect(-1280, 0, 1280, 1024)},
                      {QStringLiteral("TV"), QRect(1920, 0, 3840, 2160)}});
    // The primary screen is number 1 although Links lies to the left of it, so the numbers do not
    // simply run from left to right.
    const QList<QScreen *> bildschirme = NummerierteBildschirme();
    ASSERT_EQ(bildschirme.size(), 3);
    EXPECT_EQ(bildschirme[0], QGuiApplication::primaryScreen());
    EXPECT_EQ(bildschirme[1]->name(), "Links");
    EXPECT_EQ(bildschirme[2]->name(), "TV");

    // A number that exists wins over the current screen. Without one, or with one too high, the
    // current screen stays, and if there is none either, the primary is taken.
    EXPECT_EQ(WaehleBildschirm(3, nullptr)->name(), "TV");
    EXPECT_EQ(WaehleBildschirm(1, bildschirme[2]), QGuiApplication::primaryScreen());
    EXPECT_EQ(WaehleBildschirm(4, bildschirme[1])->name(), "Links") << "not connected: where it is";
    EXPECT_EQ(WaehleBildschirm(std::nullopt, bildschirme[2])->name(), "TV");
    EXPECT_EQ(WaehleBildschirm(std::nullopt, nullptr), QGuiApplication::primaryScreen());
}

// Over a full screen the pointer hides after a few seconds without movement, and the next movement
// brings it back for as long again.
TEST_F(Bildschirme, OverAFullScreenThePointerHidesUntilTheMouseMoves)
{
    SetzeBildschirme({fullHd});
    LegeEventAn(verzeichnis, Rangfolge(3));
    SchreibeAnzeige("Vollbild=ja\n");
    Oeffne();
    auto *ausblender = fenster->findChild<TZeigerAusblender *>();
    ASSERT_NE(ausblender, nullptr);
    auto *timer = ausblender->findChild<QTimer *>(QStringLiteral("TimerZeiger"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(ausblender->IstAktiv());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), TZeigerAusblender::wartezeitMs);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The handler is called directly, so the test need not wait for the timer to run out.
    ausblender->TimerZeigerTimer();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // Qt keeps override cursors on a stack, and one restore removes one entry. If hiding twice
    // pushed two, the single movement below would leave the pointer blank.
    ausblender->TimerZeigerTimer();

    const QPointF stelle(500, 500);
    QMouseEvent bewegung(QEvent::MouseMove, stelle, fenster->mapToGlobal(stelle), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    // Sent to the native window's QWindow, where real mouse input arrives as well. sendEvent
    // returns after the event has been handled, so the pointer can be checked at once.
    QApplication::sendEvent(fenster->windowHandle(), &bewegung);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "shown again, once, however often it hid";
    EXPECT_TRUE(timer->isActive());

    ausblender->TimerZeigerTimer();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    // The override cursor belongs to the application and not to the window. Closing while it is
    // hidden must undo it, or it would stay blank for whatever runs next.
    fenster.reset();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a closed display leaves the pointer as it was";
}

TEST_F(Bildschirme, InAWindowThePointerStays)
{
    SetzeBildschirme({fullHd});
    LegeEventAn(verzeichnis, Rangfolge(3));
    SchreibeAnzeige("Skalierung=Bildschirm\n");
    Oeffne();
    auto *ausblender = fenster->findChild<TZeigerAusblender *>();
    EXPECT_FALSE(ausblender->IstAktiv());
    // Even a timeout that comes while hiding is inactive must leave the pointer alone, so the
    // handler itself has to check the state.
    ausblender->TimerZeigerTimer();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
