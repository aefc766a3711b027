// The one reader of server addresses: what each program's rule takes and refuses.
#include "HostAndPort.h"

#include <gtest/gtest.h>

namespace {

using Jovanta::Programs::HostAndPort;
using Port = HostAndPort::Port;

struct Case {
    const char* text;
    Port rule;
    /// The host and port read; no host when the text is refused.
    const char* host;
    int port = -1;
};

TEST(HostAndPort, Parse_TableOfAddresses_HostAndPortOrRefused) {
    const Case cases[] = {
        {"venue.local:3000", Port::Required, "venue.local", 3000},
        {"127.0.0.1:1", Port::Required, "127.0.0.1", 1},
        {"[::1]:65535", Port::Required, "::1", 65535},
        {"images.venue.local", Port::Optional, "images.venue.local"},
        {"[fe80::1]", Port::Optional, "fe80::1"},
        {"127.0.0.1:0", Port::RequiredOrAny, "127.0.0.1", 0},
        {"127.0.0.1:0", Port::Required, nullptr},
        {"venue.local", Port::Required, nullptr},
        {"venue.local", Port::RequiredOrAny, nullptr},
        {"venue.local:65536", Port::Required, nullptr},
        {"venue.local:", Port::Optional, nullptr},
        {":3000", Port::Required, nullptr},
        {"venue.local:+80", Port::Required, nullptr},
        {"venue.local:123456", Port::Required, nullptr},
        // The last group of an unbracketed IPv6 address would be read as the port.
        {"::1:3000", Port::Required, nullptr},
        {"[::1]3000", Port::Required, nullptr},
        {"[venue.local]:3000", Port::Required, nullptr},
        {"[127.0.0.1]:3000", Port::Required, nullptr},
        {"300.1.2.3:3000", Port::Required, nullptr},
        // Nothing that would put a user, a path or a query into an address.
        {"a b/c?d", Port::Required, nullptr},
        {"venue.local/x:3000", Port::Required, nullptr},
        {"me@venue.local:3000", Port::Required, nullptr},
        {"-venue:3000", Port::Required, nullptr},
        {"", Port::Optional, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = HostAndPort::Parse(QString::fromLatin1(c.text), c.rule);
        if (!c.host) {
            EXPECT_FALSE(parsed) << parsed->host().toStdString();
            continue;
        }
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->host(), QLatin1String(c.host));
        EXPECT_EQ(parsed->port().has_value(), c.port >= 0);
        EXPECT_EQ(parsed->port().value_or(0), c.port >= 0 ? c.port : 0);
    }
}

TEST(HostAndPort, Address_IpLiteralOrNoneForAName) {
    EXPECT_EQ(HostAndPort::Parse("[::1]:1", Port::Required)->address(),
              QHostAddress(QHostAddress::LocalHostIPv6));
    EXPECT_EQ(HostAndPort::Parse("127.0.0.1:1", Port::Required)->address(),
              QHostAddress(QHostAddress::LocalHost));
    EXPECT_FALSE(HostAndPort::Parse("venue.local:1", Port::Required)->address());
}

} // namespace
