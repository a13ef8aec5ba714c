#include <memory>

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "tests/support/FensterTest.h"

namespace {

// The style as Qt has it, with the scroll bars' width the grid gives them.
class TBreiteBalken final : public QProxyStyle
{
public:
    explicit TBreiteBalken(int breite)
        : breite_(breite)
    {
    }

    int pixelMetric(PixelMetric metrik, const QStyleOption *option, const QWidget *widget) const override
    {
        return metrik == PM_ScrollBarExtent ? breite_ : QProxyStyle::pixelMetric(metrik, option, widget);
    }

private:
    int breite_;
};

} // namespace

// What a page turn leaves on the screen is what the window looks like painted afresh, with the
// scroll bars as the style draws them.
class GitterMalen : public TFensterTest
{
protected:
    void SetUp() override
    {
        LegeEventAn(verzeichnis, Rangfolge(60));
        Oeffne();
        QApplication::processEvents();
    }

    QImage Bildschirm() const
    {
        return fenster->screen()->grabWindow(fenster->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage Frisch() const { return fenster->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(GitterMalen, EveryPageTurnLeavesOnScreenWhatAFreshPaintShows)
{
    ASSERT_EQ(fenster->size(), QSize(1262, 757));
    // Three pages and the reload after them: the marker, the rank column and the slider all move.
    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        Tick();
        QApplication::processEvents();
        const QImage bildschirm = Bildschirm();
        ASSERT_FALSE(bildschirm.isNull());
        EXPECT_TRUE(bildschirm == Frisch());
    }
}

TEST_F(GitterMalen, TheGridsScrollBarsLookAsTheStyleDrawsThem)
{
    for (int tick = 0; tick <= 2; ++tick) {
        for (QScrollBar *balken : {Gitter()->horizontalScrollBar(), Gitter()->verticalScrollBar()}) {
            SCOPED_TRACE(balken->orientation() == Qt::Vertical ? "vertical" : "horizontal");
            const int breite = balken->orientation() == Qt::Vertical ? balken->width() : balken->height();
            TBreiteBalken stil(breite);
            // A sibling in the same window, so that it is drawn in the same state.
            auto vergleich = std::make_unique<QScrollBar>(balken->orientation(), balken->parentWidget());
            vergleich->setStyle(&stil);
            vergleich->setPalette(balken->palette());
            vergleich->setRange(balken->minimum(), balken->maximum());
            vergleich->setPageStep(balken->pageStep());
            vergleich->setValue(balken->value());
            vergleich->setGeometry(balken->geometry());
            EXPECT_TRUE(balken->grab().toImage() == vergleich->grab().toImage()) << "at value " << balken->value();
        }
        Tick();
        QApplication::processEvents();
    }
}
