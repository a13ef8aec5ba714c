// The display as app/main.cpp starts it (its signal handling aside), with one addition: when its first page
// has been painted, it writes the steady clock (in its own ticks) and the participant count shown,
// and ends. The benchmark takes the time from starting this program to that moment.
#include <chrono>
#include <iostream>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include "display/ResultatEingabe.h"

namespace {

// The first page is painted once the grid paints with the ranking's rows, which the database thread
// delivers; a paint before they came shows an empty grid.
class TMalWaechter final : public QObject
{
public:
    explicit TMalWaechter(const QLineEdit *anzahl)
        : anzahl_(anzahl)
    {
    }

    bool gemalt = false;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && !anzahl_->text().isEmpty())
            gemalt = true;
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    const QLineEdit *anzahl_;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication anwendung(argc, argv);
    TSFSchuetzen SFSchuetzen;
    TMalWaechter waechter(SFSchuetzen.findChild<QLineEdit *>(QStringLiteral("AnzahlRecords")));
    SFSchuetzen.findChild<QTableView *>(QStringLiteral("DBGridSF"))->viewport()->installEventFilter(&waechter);
    SFSchuetzen.show();
    while (!waechter.gemalt)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto gezeigt = std::chrono::steady_clock::now().time_since_epoch().count();
    std::cout << gezeigt << ' '
              << SFSchuetzen.findChild<QLineEdit *>(QStringLiteral("AnzahlRecords"))->text().toStdString() << std::endl;
    return 0;
}
