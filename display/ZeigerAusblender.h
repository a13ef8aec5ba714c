#pragma once

#include <QObject>

class QEvent;
class QTimer;

// Over a full-screen display the mouse pointer is in the way of the ranking: it hides after a few
// seconds without movement and shows again with the next. It hides as the application's override
// cursor, so that no control's own pointer (the edit boxes' I-beam) shows through.
class TZeigerAusblender final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZeigerAusblender)

public:
    static constexpr int wartezeitMs = 3000;

    explicit TZeigerAusblender(QObject *eltern);
    ~TZeigerAusblender() override;

    // Switched on, it watches the application's mouse movements and starts waiting; switched off,
    // the pointer shows and stays.
    void SetzeAktiv(bool aktiv);
    bool IstAktiv() const { return aktiv_; }
    bool IstVerborgen() const { return verborgen_; }

public Q_SLOTS:
    // The wait is over: the pointer hides until it moves.
    void TimerZeigerTimer();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void ZeigeZeiger();

    QTimer *TimerZeiger;
    bool aktiv_ = false;
    bool verborgen_ = false;
};
