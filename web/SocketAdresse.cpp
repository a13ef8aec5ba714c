/*
 * Turns numeric address text and a port into a socket address, trying IPv4 first and then IPv6 in
 * the same zeroed storage, and yields nullopt when neither parse succeeds.
 */
#include "web/SocketAdresse.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#endif

// The calls are the same on both: only where they are declared differs.
std::optional<TSocketAdresse> TSocketAdresse::Aus(const QByteArray &text, int port)
{
    TSocketAdresse adresse;
    auto *v4 = reinterpret_cast<sockaddr_in *>(&adresse.speicher_);
    auto *v6 = reinterpret_cast<sockaddr_in6 *>(&adresse.speicher_);
    if (inet_pton(AF_INET, text.constData(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        // Network byte order: port 8080 (0x1f90) is stored as the bytes 1f 90.
        v4->sin_port = htons(uint16_t(port));
        return adresse;
    }
    if (inet_pton(AF_INET6, text.constData(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(uint16_t(port));
        adresse.ipv6_ = true;
        return adresse;
    }
    return std::nullopt;
}
