#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What one run of wrk measured; negative where its report lacked the figure.
struct TWrkErgebnis
{
    double anfragenJeSekunde = -1;
    double p50 = -1; // seconds
    double p99 = -1;
    qint64 anfragen = 0;
    qint64 fehler = 0; // socket errors and answers other than 2xx and 3xx
    QByteArray bericht;
};

// The arguments of one bounded wrk run: threads, connections, seconds, headers, the URL on 127.0.0.1,
// and where given a Lua script that chooses each request.
QStringList WrkArgumente(int threads, int verbindungen, int sekunden, const QList<QByteArray> &koepfe,
                         const QString &url, const QString &skript = {});

// Reads wrk's report (with --latency).
TWrkErgebnis LiesWrkBericht(const QByteArray &bericht);
