#include "rtmp/RtmpAddress.h"

#include <gtest/gtest.h>

TEST(RtmpAddress, HostPortAppAndTcUrlComeFromTheAddress)
{
    struct Case {
        const char* address;
        const char* host;
        quint16 port;
        const char* app;
    };
    const Case cases[] = {
        { "rtmp://127.0.0.1:1935/live", "127.0.0.1", 1935, "live" },
        { "rtmp://example.com/live", "example.com", 1935, "live" },
        { "rtmp://example.com:19350/live/room", "example.com", 19350, "live/room" },
        { "RTMP://Example.com/live", "example.com", 1935, "live" },
        { "rtmp://push.example.com/live?auth_key=1-0-0-abc", "push.example.com", 1935,
            "live?auth_key=1-0-0-abc" },
        { "rtmp://[::1]:1936/live", "::1", 1936, "live" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<RtmpAddress> parsed = RtmpAddress::parse(QString::fromUtf8(c.address));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->host, QString::fromUtf8(c.host));
        EXPECT_EQ(parsed->port, c.port);
        EXPECT_EQ(parsed->app, QString::fromUtf8(c.app));
        EXPECT_EQ(parsed->tcUrl, QString::fromUtf8(c.address));
    }
}

TEST(RtmpAddress, OnlyRtmpAddressesWithHostAndAppAreTaken)
{
    const char* refused[] = {
        "http://127.0.0.1/live",
        "rtmps://127.0.0.1/live",
        "rtmpt://127.0.0.1/live",
        "file:///etc/passwd",
        "rtmp://127.0.0.1",
        "rtmp://127.0.0.1/",
        "rtmp:///live",
        "rtmp://127.0.0.1:99999/live",
        "rtmp://127.0.0.1:0/live",
        "rtmp://user:secret@127.0.0.1/live",
        "rtmp://127.0.0.1/?x=1",
        "",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(RtmpAddress::parse(QString::fromUtf8(address)).has_value());
    }
}
