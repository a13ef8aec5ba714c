#include "tests/support/FensterTest.h"

#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>

#include "display/FehlerMelder.h"

void TFensterTest::Oeffne()
{
    fenster = std::make_unique<TSFSchuetzen>();
    fenster->show();
    WarteAufDatenbank();
}

void TFensterTest::Tick()
{
    fenster->TimerScrollTimer();
    WarteAufDatenbank();
}

// The database thread's answers are delivered, and nothing else the window has queued: a test drives
// the window tick by tick, and repainting it at every tick would cost more than the ticks do.
void TFensterTest::WarteAufDatenbank()
{
    QElapsedTimer uhr;
    uhr.start();
    while (fenster->Verbindung().OffeneAnfragen() > 0 && uhr.elapsed() < 60000) {
        QCoreApplication::sendPostedEvents(&fenster->Verbindung(), QEvent::MetaCall);
        // Most answers come within a few milliseconds; a longer wait need not keep a core busy.
        if (uhr.elapsed() < 5)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(fenster->Verbindung().OffeneAnfragen(), 0) << "the database thread has not answered within a minute";
}

QStringList TFensterTest::RangSpalte() const
{
    QStringList texte;
    for (int zeile = 0; zeile < Raenge()->rowCount(); ++zeile)
        texte.append(Raenge()->item(zeile, 0)->text());
    return texte;
}

std::pair<int, int> TFensterTest::SichtbareZeilen() const
{
    const QWidget *sicht = Gitter()->viewport();
    return {Gitter()->rowAt(0) + 1, Gitter()->rowAt(sicht->height() - 1) + 1};
}

QStringList TFensterTest::Meldungen() const
{
    QStringList texte;
    if (const QMessageBox *box = fenster->Melder().OffeneMeldung())
        texte.append(box->text());
    for (const QString &text : fenster->Melder().WartendeMeldungen())
        texte.append(text);
    return texte;
}

void TFensterTest::SchliesseMeldung()
{
    auto *box = const_cast<QMessageBox *>(fenster->Melder().OffeneMeldung());
    ASSERT_NE(box, nullptr);
    box->done(QMessageBox::Ok);
    QApplication::processEvents();
}

QStringList RangTexte(int von, int bis)
{
    QStringList texte;
    for (int rang = von; rang <= bis; ++rang)
        texte.append(QString::number(rang));
    while (texte.size() < 22)
        texte.append(QString());
    return texte;
}
