#pragma once

#include <QObject>
#include <QPointer>
#include <QScreen>

// What the window must follow to stay fitted to its screen: a screen that comes or goes, a new
// primary screen, and a new size of the screen it stands on. Each is announced as Geaendert, upon
// which the window looks for its screen and fits its layout again.
class TBildschirmFolger final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBildschirmFolger)

public:
    explicit TBildschirmFolger(QObject *eltern);

    // The screen whose size is watched; null before the first one and after it went.
    QScreen *Bildschirm() const { return bildschirm_; }
    // Watches this screen's size from now on, instead of the one before.
    void Beobachte(QScreen *bildschirm);

Q_SIGNALS:
    void Geaendert();

private:
    QPointer<QScreen> bildschirm_;
};
