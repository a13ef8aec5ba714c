#pragma once

#include <deque>
#include <exception>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Every failure of the display reaches the operator through here, as an error box. The program never
// waits in a box: it opens without a nested event loop, so the page timer and painting go on. Boxes
// come one at a time, in order, and a message that is already on screen or waiting is not queued
// again, so a database that is down all night leaves one box to close, not thousands.
class TFehlerMelder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFehlerMelder)

public:
    explicit TFehlerMelder(QWidget *fenster);

    void Melde(const QString &meldung);

    // Runs one entry point of the program (start-up, a tick, a paint); a failure in it is reported,
    // and no exception leaves it for the event loop.
    template <class Schritt>
    void FuehreAus(Schritt &&schritt) noexcept
    {
        try {
            schritt();
        } catch (...) {
            MeldeAktuelleAusnahme();
        }
    }

    const QMessageBox *offeneMeldung() const { return offen_; }
    const std::deque<QString> &wartendeMeldungen() const { return wartend_; }

private:
    void MeldeAktuelleAusnahme() noexcept;
    void ZeigeNaechste();

    QWidget *fenster_;
    QPointer<QMessageBox> offen_;
    QString offenerText_;
    std::deque<QString> wartend_;
};

// The box's text: the message, with a full stop where it ends in a letter, digit or the like; one
// too long for a box keeps its first 600 and last 300 characters, with an ellipsis between.
QString MeldungsText(const QString &meldung);

// The box's title: the program file's name without extension, every letter after the first in lower case.
QString AnwendungsTitel(const QString &programmDatei);
QString AnwendungsTitel();
