/*
 * Relays TCP connections between clients and a local server and keeps a timed list of the request
 * targets seen on the way. The constructor starts the thread, has the listening server made inside
 * it and waits for its port. Each accepted client then gets a connection object whose socket
 * signals drive the copying and report targets to Notiere. The list is shared between the relay's
 * thread and the caller's, so both sides take the mutex.
 */
#include "tests/web/ZaehlRelais.h"

#include <stdexcept>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// One client's connection and the one to the server it is passed to; it deletes itself when either ends.
class TRelaisVerbindung final : public QObject
{
public:
    TRelaisVerbindung(TZaehlRelais &relais, QTcpSocket *kunde, int zielPort)
        : relais_(relais)
        , kunde_(kunde)
        , ziel_(new QTcpSocket(this))
    {
        kunde_->setParent(this);
        connect(ziel_, &QTcpSocket::connected, this, [this] { Weiter(); });
        connect(kunde_, &QTcpSocket::readyRead, this, [this] { Weiter(); });
        connect(ziel_, &QTcpSocket::readyRead, this, [this] { kunde_->write(ziel_->readAll()); });
        connect(kunde_, &QTcpSocket::disconnected, this, [this] { Ende(); });
        connect(ziel_, &QTcpSocket::disconnected, this, [this] { Ende(); });
        ziel_->connectToHost(QHostAddress::LocalHost, quint16(zielPort));
    }

private:
    void Weiter()
    {
        const QByteArray daten = kunde_->readAll();
        kopf_ += daten;
        // One read can hold part of a head or several heads, so each is cut off only once its
        // blank line has come. "GET /a HTTP/1.1" splits at the spaces and value(1) gives "/a";
        // without a second word it is empty.
        for (qsizetype ende = kopf_.indexOf("\r\n\r\n"); ende >= 0; ende = kopf_.indexOf("\r\n\r\n")) {
            relais_.Notiere(kopf_.left(kopf_.indexOf("\r\n")).split(' ').value(1));
            kopf_.remove(0, ende + 4);
        }
        // Bytes that come before the server is connected wait here; the connected signal calls
        // Weiter again, which sends them even when nothing new was read.
        warteschlange_ += daten;
        if (ziel_->state() == QAbstractSocket::ConnectedState) {
            ziel_->write(warteschlange_);
            warteschlange_.clear();
        }
    }

    void Ende()
    {
        if (ziel_->state() == QAbstractSocket::ConnectedState)
            kunde_->write(ziel_->readAll());
        kunde_->disconnectFromHost(); // after what is still to be written
        ziel_->disconnectFromHost();
        // Deleted later, not at once, since the signal being handled comes from a socket this
        // object owns.
        if (kunde_->state() == QAbstractSocket::UnconnectedState || ziel_->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    }

    TZaehlRelais &relais_;
    QTcpSocket *kunde_;
    QTcpSocket *ziel_;
    QByteArray kopf_;
    QByteArray warteschlange_;
};

TZaehlRelais::TZaehlRelais(int zielPort)
{
    uhr_.start();
    kontext_.moveToThread(&thread_);
    thread_.start();
    // Blocking, so that port_ is set before it is tested below.
    QMetaObject::invokeMethod(
        &kontext_,
        [this, zielPort] {
            auto *server = new QTcpServer;
            server_ = server;
            if (server->listen(QHostAddress::LocalHost, 0))
                port_ = server->serverPort();
            QObject::connect(server, &QTcpServer::newConnection, server, [this, server, zielPort] {
                while (QTcpSocket *kunde = server->nextPendingConnection())
                    (new TRelaisVerbindung(*this, kunde, zielPort))->setParent(server);
            });
        },
        Qt::BlockingQueuedConnection);
    if (port_ == 0)
        throw std::runtime_error("das Relais findet keinen Port auf 127.0.0.1");
}

TZaehlRelais::~TZaehlRelais()
{
    // The server goes in its own thread, while that still runs its event loop.
    QMetaObject::invokeMethod(
        &kontext_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

std::vector<TZaehlRelais::TAnfrage> TZaehlRelais::Anfragen() const
{
    const std::lock_guard sperre(sperre_);
    return anfragen_;
}

double TZaehlRelais::Sekunden() const
{
    return double(uhr_.nsecsElapsed()) / 1e9;
}

void TZaehlRelais::Notiere(const QByteArray &ziel)
{
    const std::lock_guard sperre(sperre_);
    // Timed under the lock.
    anfragen_.push_back({Sekunden(), ziel});
}
