#include "web/SocketAbbruch.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace {

// A connection over loopback that the server's end breaks off: the client sees it end, although the
// server's socket stays open, as libmicrohttpd's does until its own thread closes it.
TEST(SocketAbbruch, TheOtherEndSeesTheConnectionEnd)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket klient;
    klient.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(klient.waitForConnected(5000));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket *gegenstelle = server.nextPendingConnection();
    ASSERT_NE(gegenstelle, nullptr);

    BrichVerbindungAb(MHD_socket(gegenstelle->socketDescriptor()));

    QElapsedTimer uhr;
    uhr.start();
    while (klient.state() == QAbstractSocket::ConnectedState && uhr.elapsed() < 5000)
        klient.waitForReadyRead(100);
    EXPECT_NE(klient.state(), QAbstractSocket::ConnectedState);
    EXPECT_NE(gegenstelle->socketDescriptor(), -1) << "the socket itself stays open";
}

} // namespace
