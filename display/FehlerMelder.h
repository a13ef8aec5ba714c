#pragma once

#include <deque>
#include <exception>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// Every failure of the display reaches the operator through here, as an error box, and standard error
// as a line. The program never waits in a box: it opens without a nested event loop, so the page timer
// and painting go on. Boxes come one at a time, in order, and a message that is already on screen or
// waiting is not queued again, so a database that is down all night leaves one box to close, not
// thousands.
//
// A failure may carry context we add to its message (TFehlerMitKontext: which database, which
// picture file). The line on standard error always has it. A box has it only where the installation
// has a Rangliste.ini, the switch for all we add; without one a box shows the message alone, in the
// words the display was specified with.
class TFehlerMelder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFehlerMelder)

public:
    // A failure of the database or its client says nothing more once the database answers again.
    enum class TArt { Allgemein, Datenbank };

    explicit TFehlerMelder(QWidget *fenster);

    // Whether boxes show a message's context too; they do not until told so.
    void ZeigeKontext(bool zeigen) { kontextZeigen_ = zeigen; }

    void Melde(const QString &meldung, TArt art = TArt::Allgemein);
    void Melde(const QString &meldung, const QString &mitKontext, TArt art = TArt::Allgemein);

    // Runs one entry point of the program (start-up, a tick, a paint); a failure in it is reported,
    // and no exception leaves it for the event loop. True when it ran through.
    template <class Schritt>
    bool FuehreAus(Schritt &&schritt) noexcept
    {
        try {
            schritt();
            return true;
        } catch (...) {
            MeldeAktuelleAusnahme();
            return false;
        }
    }

    // The database answers again: its failures are closed on screen and leave the queue; the other
    // boxes stay until the operator closes them.
    void SchliesseDatenbankMeldungen();

    const QMessageBox *OffeneMeldung() const { return offen_; }
    QStringList WartendeMeldungen() const;

private:
    struct TMeldung
    {
        QString text;
        TArt art;
    };

    void MeldeAktuelleAusnahme() noexcept;
    void ZeigeNaechste();

    QWidget *fenster_;
    bool kontextZeigen_ = false;
    QPointer<QMessageBox> offen_;
    TMeldung offene_;
    std::deque<TMeldung> wartend_;
};

// The box's text: the message, with a full stop where it ends in a letter, digit or the like; one
// too long for a box keeps its first 600 and last 300 characters, with an ellipsis between.
QString MeldungsText(const QString &meldung);

// The box's title: the program file's name without extension, every letter after the first in lower case.
QString AnwendungsTitel(const QString &programmDatei);
QString AnwendungsTitel();
