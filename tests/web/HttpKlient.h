#pragma once

#include <chrono>
#include <map>

#include <QByteArray>
#include <QList>

// One HTTP answer as a client on 127.0.0.1 received it; status 0 where none came.
struct THttpAntwort
{
    int status = 0;
    std::map<QByteArray, QByteArray> koepfe; // names in lower case
    QByteArray koerper;
    QByteArray roh;           // every byte received, answers that followed the first included
    bool geschlossen = false; // the server closed the connection before the time was up

    QByteArray Kopf(const QByteArray &name) const;
};

// Sends the bytes to 127.0.0.1 at the port and reads until the server closes the connection or the
// time is up.
THttpAntwort SendeRoh(int port, const QByteArray &anfrage, std::chrono::milliseconds frist = std::chrono::seconds(5));

// A request for the path with these header lines, on a connection closed after it.
THttpAntwort Frage(int port, const QByteArray &pfad, const QList<QByteArray> &koepfe = {},
                   const QByteArray &methode = "GET");

// The text of a gzip stream; empty where it is none.
QByteArray Entpacke(const QByteArray &gzip);
