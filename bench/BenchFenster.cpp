#include "bench/BenchFenster.h"

#include <algorithm>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include "display/FehlerMelder.h"
#include "display/ResultatEingabe.h"
#include "results/RanglistenModell.h"

std::unique_ptr<TSFSchuetzen> OeffneFenster(const QString &ordner)
{
    const QString vorher = QDir::currentPath();
    if (!QDir::setCurrent(ordner))
        throw std::runtime_error("Der Ordner " + ordner.toStdString() + " fehlt");
    auto fenster = std::make_unique<TSFSchuetzen>();
    fenster->show();
    WarteAufDatenbank(*fenster);
    QDir::setCurrent(vorher);
    fenster->findChild<QTimer *>(QStringLiteral("TimerScroll"))->stop();
    // With [Web], the web view's own reads would come in between whatever is measured.
    if (auto *webTakt = fenster->findChild<QTimer *>(QStringLiteral("TimerLeseTakt")))
        webTakt->stop();
    fenster->findChild<QLineEdit *>(QStringLiteral("MaxRang"))->setText(QStringLiteral("999999"));
    ArbeiteAb();
    PruefeKeineMeldung(*fenster);
    return fenster;
}

void ArbeiteAb()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void WarteAufDatenbank(TSFSchuetzen &fenster)
{
    // Looks again and again, on a core of its own: a yield would hand the core to whatever else the
    // machine runs, for a time slice, and the event loop would paint meanwhile.
    while (fenster.Verbindung().OffeneAnfragen() > 0)
        QCoreApplication::sendPostedEvents(&fenster.Verbindung(), QEvent::MetaCall);
}

void LadeNeu(TSFSchuetzen &fenster)
{
    fenster.SchuetzenRangliste();
    WarteAufDatenbank(fenster);
}

bool SeiteFolgt(const TSFSchuetzen &fenster)
{
    const int anzahl = fenster.Modell().Rangliste().ZeilenAnzahl();
    return anzahl > 0 && fenster.act_pos < std::min(anzahl, fenster.max_rang);
}

void PruefeKeineMeldung(const TSFSchuetzen &fenster)
{
    if (const auto *box = fenster.Melder().OffeneMeldung())
        throw std::runtime_error("Das Fenster meldet: " + box->text().toStdString());
}
