/*
 * Shuts down both directions of a socket through the call Windows or POSIX offers.
 */
#include "web/SocketAbbruch.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#ifdef Q_OS_WIN

void BrichVerbindungAb(MHD_socket socket)
{
    shutdown(socket, SD_BOTH);
}

#else

void BrichVerbindungAb(MHD_socket socket)
{
    shutdown(socket, SHUT_RDWR);
}

#endif
