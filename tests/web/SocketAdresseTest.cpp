/*
 * Checks which texts TSocketAdresse::Aus accepts and what socket address it builds from them. One
 * parameterised test runs over the table at the end: for a rejected text it stops after the empty
 * optional, for an accepted one it reads the family, port and address from the raw structure and
 * turns the address back into text.
 */
#include "web/SocketAdresse.h"

#include <cstring>

#include <QtGlobal>

#include <gmock/gmock.h>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#endif

namespace {

struct TFall
{
    const char *name;
    const char *text;
    bool gueltig;
    bool ipv6;
    // Stays empty for rejected texts, where the test returns before comparing it.
    const char *wieder; // the address as the system writes it back
};

class SocketAdresse : public testing::TestWithParam<TFall>
{
};

TEST_P(SocketAdresse, NumericAddressesBecomeTheSocketAddressWithThePortAndNothingElseDoes)
{
    const TFall &fall = GetParam();
    const std::optional<TSocketAdresse> adresse = TSocketAdresse::Aus(fall.text, 8080);
    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_EQ(adresse.has_value(), fall.gueltig);
    if (!fall.gueltig)
        return;
    EXPECT_EQ(adresse->IstIpv6(), fall.ipv6);
    char text[64] = {};
    if (fall.ipv6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(adresse->Zeiger());
        EXPECT_EQ(v6->sin6_family, AF_INET6);
        // The port is stored in network byte order. Read without ntohs on a little-endian machine,
        // 8080 (0x1F90) would appear as 36895 (0x901F).
        EXPECT_EQ(ntohs(v6->sin6_port), 8080);
        ASSERT_NE(inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text), nullptr);
    } else {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(adresse->Zeiger());
        EXPECT_EQ(v4->sin_family, AF_INET);
        EXPECT_EQ(ntohs(v4->sin_port), 8080);
        ASSERT_NE(inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text), nullptr);
    }
    EXPECT_STREQ(text, fall.wieder);
}

// The mapped address stays IPv6 and is not reduced to its IPv4 part. "127.1" is a short form that
// inet_aton would take, but here it must be refused. The names become part of the test names, so
// they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Faelle, SocketAdresse,
                         testing::Values(TFall{"loopback", "127.0.0.1", true, false, "127.0.0.1"},
                                         TFall{"everyIpv4", "0.0.0.0", true, false, "0.0.0.0"},
                                         TFall{"loopbackIpv6", "::1", true, true, "::1"},
                                         TFall{"mappedIpv4", "::ffff:127.0.0.1", true, true, "::ffff:127.0.0.1"},
                                         TFall{"hostName", "localhost", false, false, ""},
                                         TFall{"shortIpv4", "127.1", false, false, ""},
                                         TFall{"withPort", "127.0.0.1:80", false, false, ""},
                                         TFall{"blankAround", " 127.0.0.1", false, false, ""},
                                         TFall{"empty", "", false, false, ""}),
                         [](const testing::TestParamInfo<TFall> &info) { return std::string(info.param.name); });

} // namespace
