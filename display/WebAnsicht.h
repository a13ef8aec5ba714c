#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QObject>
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
// calls back; a reload that fails leaves the last ranking served, with its time. The ranking's JSON
// is built and compressed in a thread of its own, so a reload of a large event costs the GUI thread
// a copy that shares the texts; the new ranking is served from the next turn of the event loop.
class TWebAnsicht final
{
public:
    // Starts the server; a port that cannot be opened throws, naming it, and nothing is shown. A
    // snapshot that cannot be built goes to melde, on the GUI thread.
    TWebAnsicht(const TWebEinstellungen &einstellungen, QWidget *flaeche, const TFensterLayout &layout,
                std::function<void(const QString &)> melde);
    ~TWebAnsicht();
    TWebAnsicht(const TWebAnsicht &) = delete;
    TWebAnsicht &operator=(const TWebAnsicht &) = delete;

    // The page's address as the QR code shows it.
    const QString &Adresse() const { return adresse_; }
    // The reload whose ranking is served now: 0 before the first, then 1, 2, ...
    qint64 VeroeffentlichteVersion() const;

    void NeueRangliste(const TRanglistenModell &modell);
    void NeueSeite(const TRangSeite &seite);
    void PasseLayoutAn(const TFensterLayout &layout);

private:
    void Uebernimm(std::shared_ptr<const TWebRanglistenDaten> rangliste);
    void Veroeffentliche();

    std::function<void(const QString &)> melde_;
    std::shared_ptr<TWebServer> server_; // shared: its type stays unknown where the build has no web view
    std::shared_ptr<const TWebRanglistenDaten> rangliste_;
    qint64 version_ = 0;
    qint64 seitenNr_ = 0;
    std::vector<int> seite_;
    QString adresse_;
    QLabel *qr_ = nullptr;
    QLabel *qrText_ = nullptr;
    // Receives finished snapshots on the GUI thread; the builder goes (joined) before it.
    QObject empfaenger_;
    std::jthread bauer_;
};
