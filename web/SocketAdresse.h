#pragma once

#include <optional>

#include <QByteArray>

#include <microhttpd.h>

// The address to listen on, as libmicrohttpd takes it: an IPv4 or IPv6 address in its numeric form
// with the port. A host name is no address here: the web view never asks a name server.
class TSocketAdresse final
{
public:
    static std::optional<TSocketAdresse> Aus(const QByteArray &text, int port);

    const sockaddr *Zeiger() const { return reinterpret_cast<const sockaddr *>(&speicher_); }
    bool IstIpv6() const { return ipv6_; }

private:
    TSocketAdresse() = default;

    sockaddr_storage speicher_{};
    bool ipv6_ = false;
};
