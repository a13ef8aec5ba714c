#pragma once

#include <QString>

#include "settings/WebEinstellungen.h"

class QLabel;
class QWidget;
class TFensterLayout;

// The web view on the big screen: the QR code of the page's address in the free yellow area right
// of the participant count, and a line beside it in the event's language ("de", "fr" or "it").
class TWebQr final
{
public:
    TWebQr(const TWebEinstellungen &einstellungen, const QString &sprache, QWidget *flaeche,
           const TFensterLayout &layout);
    TWebQr(const TWebQr &) = delete;
    TWebQr &operator=(const TWebQr &) = delete;

    // The page's address as the code shows it.
    const QString &Adresse() const { return adresse_; }
    void PasseLayoutAn(const TFensterLayout &layout);

private:
    QString adresse_;
    QLabel *code_;
    QLabel *text_;
};
