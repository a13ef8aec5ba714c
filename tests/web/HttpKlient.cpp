/*
 * Speaks plain HTTP/1.x to a server on the loopback address and takes the answer apart. Frage
 * builds a request and hands it to SendeRoh, which first collects the raw bytes and only then
 * parses them, so an answer without a complete head still leaves its bytes in roh. Chunked bodies
 * are joined on the way, whereas gzip stays packed until the caller passes the body to Entpacke.
 */
#include "tests/web/HttpKlient.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <zlib.h>

QByteArray THttpAntwort::Kopf(const QByteArray &name) const
{
    const auto k = koepfe.find(name.toLower());
    return k == koepfe.end() ? QByteArray() : k->second;
}

namespace {

// The body of a chunked answer, as far as its chunks arrived whole.
QByteArray OhneStuecke(const QByteArray &stuecke)
{
    QByteArray koerper;
    // For "5\r\nhello\r\n0\r\n\r\n" the size line ends at 1, the data are the 5 bytes from 3 on,
    // and pos moves to 10, past the line break behind the data. There the size 0 ends the loop.
    for (qsizetype pos = 0;;) {
        const qsizetype zeile = stuecke.indexOf("\r\n", pos);
        bool gelesen = false;
        const qsizetype laenge = stuecke.mid(pos, zeile - pos).split(';').front().trimmed().toLongLong(&gelesen, 16);
        if (zeile < 0 || !gelesen || laenge == 0 || zeile + 2 + laenge > stuecke.size())
            return koerper;
        koerper += stuecke.mid(zeile + 2, laenge);
        pos = zeile + 2 + laenge + 2;
    }
}

} // namespace

THttpAntwort SendeRoh(int port, const QByteArray &anfrage, std::chrono::milliseconds frist)
{
    // Started before connecting, so the time spent on the connection counts against frist too.
    QElapsedTimer uhr;
    uhr.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    THttpAntwort antwort;
    if (!socket.waitForConnected(int(frist.count())))
        return antwort;
    socket.write(anfrage);
    QByteArray daten;
    while (uhr.elapsed() < frist.count() && socket.state() == QAbstractSocket::ConnectedState) {
        // A negative timeout would wait without end, so at least 1 ms is asked for even if the
        // time runs out after the loop's check.
        socket.waitForReadyRead(int(std::max<qint64>(1, frist.count() - uhr.elapsed())));
        daten += socket.readAll();
    }
    daten += socket.readAll();
    antwort.roh = daten;
    antwort.geschlossen = socket.state() != QAbstractSocket::ConnectedState;

    const qsizetype ende = daten.indexOf("\r\n\r\n");
    if (ende < 0)
        return antwort;
    const QList<QByteArray> zeilen = daten.left(ende).split('\n');
    const QList<QByteArray> statusZeile = zeilen.front().split(' ');
    if (statusZeile.size() < 2 || !statusZeile[0].startsWith("HTTP/1."))
        return antwort;
    antwort.status = statusZeile[1].toInt();
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const qsizetype doppelpunkt = zeilen[i].indexOf(':');
        if (doppelpunkt > 0)
            antwort.koepfe[zeilen[i].left(doppelpunkt).trimmed().toLower()] = zeilen[i].mid(doppelpunkt + 1).trimmed();
    }
    antwort.koerper = daten.mid(ende + 4);
    if (antwort.Kopf("Transfer-Encoding").toLower() == "chunked")
        antwort.koerper = OhneStuecke(antwort.koerper);
    return antwort;
}

THttpAntwort Frage(int port, const QByteArray &pfad, const QList<QByteArray> &koepfe, const QByteArray &methode)
{
    QByteArray anfrage = methode + ' ' + pfad + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const QByteArray &kopf : koepfe)
        anfrage += kopf + "\r\n";
    return SendeRoh(port, anfrage + "\r\n");
}

QByteArray Entpacke(const QByteArray &gzip)
{
    z_stream strom{};
    if (inflateInit2(&strom, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray text;
    char puffer[65536];
    strom.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzip.constData()));
    strom.avail_in = uInt(gzip.size());
    int ergebnis = Z_OK;
    // Text of 100000 bytes takes two rounds, 65536 and 34464. Truncated input ends the loop as
    // well, because inflate then reports an error instead of Z_OK.
    while (ergebnis == Z_OK) {
        strom.next_out = reinterpret_cast<Bytef *>(puffer);
        strom.avail_out = sizeof puffer;
        ergebnis = inflate(&strom, Z_NO_FLUSH);
        text.append(puffer, qsizetype(sizeof puffer - strom.avail_out));
    }
    // Bytes left over behind the end of the stream also make the result empty.
    const bool ganz = ergebnis == Z_STREAM_END && strom.avail_in == 0;
    inflateEnd(&strom);
    return ganz ? text : QByteArray();
}
