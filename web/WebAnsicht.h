#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "settings/WebEinstellungen.h"
#include "web/WebStand.h"

class TWebServer;

// The web view's publisher: it owns the server and hands it the ranking after each read and the page
// after each page turn. It knows no window: whoever reads a ranking hands it over with its titles, its
// language and when it was read; a read that fails leaves the last ranking served, with its time, and
// says since when reads fail. The ranking's JSON is built and compressed in a builder thread of its
// own, so a read of a large event costs its caller a copy that shares the texts; the new ranking is
// served from the next turn of the event loop of the thread that made the publisher. Nothing here
// ever waits for that builder: a ranking handed over while the last one is being built replaces the
// one still waiting, so the latest read wins, and going waits only for the builder's next block of rows.
class TWebAnsicht final
{
public:
    // Starts the server; a port that cannot be opened throws, naming it. A snapshot that cannot be
    // built goes to melde, on the publisher's thread.
    TWebAnsicht(const TWebEinstellungen &einstellungen, std::function<void(const QString &)> melde);
    ~TWebAnsicht();
    TWebAnsicht(const TWebAnsicht &) = delete;
    TWebAnsicht &operator=(const TWebAnsicht &) = delete;

    // A ranking read, numbered from 1 in the order handed over; the number is returned. The version
    // served changes only where its content differs from the last one's; its time always.
    qint64 NeueRangliste(TWebRangliste rangliste);
    // A read that failed at that time; the first of failures in a row is the one /seite.json names.
    void LesenFehlgeschlagen(const QDateTime &zeit);
    // The number of the ranking served now (0 before the first): one that was replaced before its
    // snapshot was built counts as served with the one that replaced it.
    qint64 VeroeffentlichteRangliste() const { return veroeffentlicht_; }

    // The page the screen shows now: the ranks of its rows, none when it shows no page.
    void NeueSeite(std::vector<int> raenge);
    // The rank the screen pages up to, as typed into its box ("Rollen bis").
    void SetzeRollenBis(int rang);

private:
    struct TAuftrag
    {
        TWebRangliste rangliste;
        qint64 nr = 0;
    };

    void Baue(std::stop_token halt);
    void Uebernimm(std::shared_ptr<const TWebInhalt> inhalt, const QDateTime &zeit, qint64 nr);
    void Veroeffentliche();

    std::function<void(const QString &)> melde_;
    std::shared_ptr<TWebServer> server_; // shared: its type stays unknown where the build has no web view
    std::shared_ptr<const TWebInhalt> inhalt_;
    TWebSeite seite_;
    qint64 eingegangen_ = 0;
    qint64 veroeffentlicht_ = 0;

    std::mutex sperre_;
    std::condition_variable_any wecker_;
    std::optional<TAuftrag> wartend_; // under sperre_: the ranking the builder takes next
    TWebVerlauf verlauf_;             // the builder's
    // Receives finished snapshots on the publisher's thread; the builder goes (joined) before it.
    QObject empfaenger_;
    std::jthread bauer_;
};
