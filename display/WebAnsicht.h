#pragma once

#include <memory>

#include <QString>

#include "settings/WebEinstellungen.h"

class QLabel;
class QWidget;
class TFensterLayout;
class TRanglistenModell;
class TWebServer;
struct TRangSeite;
struct TWebRanglistenDaten;

// The window's side of the web view: it hands the server the ranking after each reload and the page
// after each page turn, and shows the QR code of the page's address where asked. The server never
// calls back; a reload that fails leaves the last ranking served, with its time.
class TWebAnsicht final
{
public:
    // Starts the server; a port that cannot be opened throws, naming it, and nothing is shown.
    TWebAnsicht(const TWebEinstellungen &einstellungen, QWidget *flaeche, const TFensterLayout &layout);
    ~TWebAnsicht();
    TWebAnsicht(const TWebAnsicht &) = delete;
    TWebAnsicht &operator=(const TWebAnsicht &) = delete;

    // The page's address as the QR code shows it.
    const QString &adresse() const { return adresse_; }

    void NeueRangliste(const TRanglistenModell &modell);
    void NeueSeite(const TRangSeite &seite);
    void PasseLayoutAn(const TFensterLayout &layout);

private:
    std::shared_ptr<TWebServer> server_; // shared: its type stays unknown where the build has no web view
    std::shared_ptr<const TWebRanglistenDaten> rangliste_;
    qint64 version_ = 0;
    qint64 seitenNr_ = 0;
    QString adresse_;
    QLabel *qr_ = nullptr;
    QLabel *qrText_ = nullptr;
};
