#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

// A TCP relay on 127.0.0.1 in a thread of its own, in front of a port of 127.0.0.1: it passes every
// byte on both ways and notes each request that passes towards the port, so that a test sees what
// reached the server behind it. It reads request heads only: every request it passes has no body.
class TZaehlRelais final
{
public:
    struct TAnfrage
    {
        double sekunden; // since the relay started
        QByteArray ziel; // the request target, e.g. /seite.json
    };

    explicit TZaehlRelais(int zielPort);
    ~TZaehlRelais();
    TZaehlRelais(const TZaehlRelais &) = delete;
    TZaehlRelais &operator=(const TZaehlRelais &) = delete;

    int Port() const { return port_; }
    std::vector<TAnfrage> Anfragen() const;
    double Sekunden() const;

private:
    friend class TRelaisVerbindung;
    void Notiere(const QByteArray &ziel);

    QThread thread_;
    QObject kontext_;           // lives in thread_, as does everything the relay makes
    QObject *server_ = nullptr; // with the connections as its children
    int port_ = 0;
    QElapsedTimer uhr_;
    mutable std::mutex sperre_;
    std::vector<TAnfrage> anfragen_;
};
