#include "tests/support/FreierPort.h"

#include <stdexcept>

#include <QHostAddress>
#include <QTcpServer>

// Port 0 makes the system pick a free one; Qt's sockets do so on every system the tests run on.
int FreierPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port");
    return server.serverPort();
}
