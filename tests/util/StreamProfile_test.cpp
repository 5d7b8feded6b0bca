/*
 * Checks how a stream name becomes push and pull addresses under each server profile. Fixed hosts,
 * keys and expiry times make the signed addresses comparable with known digests; App::getstream
 * then chooses a profile from App::rtmpserver and supplies the expiry itself. The settings are
 * shared static state, so the fixture assigns them before each of its tests. A four-entry result
 * is ordered push address, push name, pull address, pull name.
 */
#include "model/App.h"
#include "model/Model.h"
#include "support/QtPrinters.h"
#include "util/MD5.h"
#include "util/Settings.h"
#include "util/StreamProfile.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Digests below were worked out with `printf '%s' TEXT | md5sum`, the hexadecimal times
// with `printf '%X' SECONDS`.
const QString key = "0123456789abcdef0123456789abcdef";
constexpr qint64 t = 1700003600; // 0x6553FF10

class StreamProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so it can't undo the settings assigned below.
        Model::resetForTests();
        Settings::cloudPushHost = "push.cloud.example";
        Settings::cloudPullHost = "play.cloud.example";
        Settings::cloudPushKey = key;
        Settings::aliyunPushHost = "push.ali.example";
        Settings::aliyunPullHost = "play.ali.example";
        Settings::aliyunPushKey = "PushKey001";
        Settings::aliyunPullKey = "PullKey002";
        Settings::baiduPushHost = "push.bd.example";
        Settings::baiduPullHost = "play.bd.example";
    }
    void TearDown() override { Model::resetForTests(); }
};

TEST_F(StreamProfileTest, CloudSignsThePushNameWithTheHexadecimalTime)
{
    struct Case {
        QString stream;
        qint64 expiry;
        QString txTime;
        QString txSecret;
    };
    // The expiry is written in upper-case hexadecimal after reduction to 32 bits: 4294967296 +
    // 4096 leaves 4096, which is 1000.
    const Case cases[] = {
        { "1700000000123", t, "6553FF10", "e7e91385a6b2e7650c3e3cf8a390e0af" },
        { "user512", t, "6553FF10", "3a3b0b43fecc4a8e58a8bb49dde468ff" },
        // Unsigned 32 bits: 2^32 + 4096 is written as 1000, and no leading zeros.
        { "user512", 4294967296LL + 4096, "1000", "2128f26d6303f9da105c611f677eec41" },
        { "share", 0xABCD, "ABCD", "7ee1a74bb94f79db5641a904c2f6ec88" },
    };
    for (const Case& c : cases) {
        // Only the push name carries a signature; the pull name is the bare stream name.
        EXPECT_EQ(CloudRtmp::getRtmpUrl(c.stream, c.expiry),
            QStringList({ "rtmp://push.cloud.example/live",
                c.stream + "?txSecret=" + c.txSecret + "&txTime=" + c.txTime,
                "rtmp://play.cloud.example/live", c.stream }))
            << c.stream.toStdString();
    }
}

TEST_F(StreamProfileTest, AliyunSignsFourAddressesAndSplitsTheRtmpOnes)
{
    // Here the expiry is decimal and the digest follows it. Each of the four addresses has its own
    // digest, so a signature can't be carried over from one to another.
    const QString q = "?auth_key=1700003600-0-0-";
    const QString push = "cb6d5257ac1af0e7de68fe2fcdacf72c";
    const QString pull = "1b49e70ed6bcedf602cbd3aaa2d5d46a";
    const QString flv = "b0810968be1b553fc86924d10ac737b9";
    const QString m3u8 = "cbdbe2e9ba0f0f040177fde2e0696d1f";
    // Entries 0 to 3 are complete addresses. Entries 4 to 7 repeat the two RTMP ones, each cut
    // into a server part and a name that keeps its query.
    const QStringList urls = AliyunRtmp::getRtmpUrl("user512", t);
    EXPECT_EQ(urls,
        QStringList({
            "rtmp://push.ali.example/AppName/user512" + q + push,
            "rtmp://play.ali.example/AppName/user512" + q + pull,
            "http://play.ali.example/AppName/user512.flv" + q + flv,
            "http://play.ali.example/AppName/user512.m3u8" + q + m3u8,
            "rtmp://push.ali.example/AppName",
            "user512" + q + push,
            "rtmp://play.ali.example/AppName",
            "user512" + q + pull,
        }));

    // A host that itself contains the application name still splits after the path's.
    Settings::aliyunPushHost = "AppName.ali.example";
    // Cutting at the first "AppName" would split inside the host. The expected digest is the same
    // as before, which shows that the host name is not part of what is signed.
    const QStringList odd = AliyunRtmp::getRtmpUrl("user512", t);
    EXPECT_EQ(odd[4], "rtmp://AppName.ali.example/AppName");
    EXPECT_EQ(odd[5], "user512" + q + push);
}

TEST_F(StreamProfileTest, GetstreamPicksTheProfile)
{
    App::rtmp = "rtmp://127.0.0.1:1935/live";
    struct Case {
        QString profile;
        QStringList expected;
    };
    // Profile names are matched with case, so "Custom" falls through to the placeholder list just
    // as an empty name does. "custom" uses App::rtmp for both pushing and pulling.
    const Case cases[] = {
        { "custom", { "rtmp://127.0.0.1:1935/live", "s1", "rtmp://127.0.0.1:1935/live", "s1" } },
        { "baidu",
            { "rtmp://push.bd.example/AppName", "s1", "rtmp://play.bd.example/AppName", "s1" } },
        { "Custom", { "pushserver", "pushid", "pullserver", "pullid" } },
        { "", { "pushserver", "pushid", "pullserver", "pullid" } },
    };
    for (const Case& c : cases) {
        App::rtmpserver = c.profile;
        EXPECT_EQ(App::getstream("s1"), c.expected) << c.profile.toStdString();
    }

    // The signing profiles take the clock: now plus an hour, in whole seconds.
    App::rtmpserver = "cloud";
    // The clock is read before and after the call, because the second may change in between; the
    // expiry must lie within that range.
    const qint64 before = QDateTime::currentSecsSinceEpoch() + 3600;
    const QStringList cloud = App::getstream("s1");
    const qint64 after = QDateTime::currentSecsSinceEpoch() + 3600;
    ASSERT_EQ(cloud.size(), 4);
    const qint64 txTime = cloud[1].section("&txTime=", 1).toLongLong(nullptr, 16);
    EXPECT_GE(txTime, before);
    EXPECT_LE(txTime, after);
    // Signing again with the expiry read from the result checks the secret without knowing the
    // exact time beforehand.
    EXPECT_EQ(cloud[1], CloudRtmp::getRtmpUrl("s1", txTime)[1]);
    EXPECT_EQ(cloud[3], "s1");

    App::rtmpserver = "aliyun";
    const QStringList aliyun = App::getstream("s1");
    ASSERT_EQ(aliyun.size(), 4);
    EXPECT_EQ(aliyun[0], "rtmp://push.ali.example/AppName");
    EXPECT_TRUE(aliyun[1].startsWith("s1?auth_key=")) << aliyun[1].toStdString();
    EXPECT_EQ(aliyun[2], "rtmp://play.ali.example/AppName");
    // From "auth_key=1700003600-0-0-..." this takes the part before the first dash, 1700003600.
    const qint64 authTime = aliyun[3].section("auth_key=", 1).section('-', 0, 0).toLongLong();
    EXPECT_GE(authTime, before);
    // The upper bound needs a fresh clock reading, since "after" was taken before this profile was
    // called.
    EXPECT_LE(authTime, QDateTime::currentSecsSinceEpoch() + 3600);
}

TEST(MD5Vectors, CharactersAbove255DigestTheirLowByte)
{
    // 宋 is U+5B8B and 体 U+4F53: the digest is that of the bytes 8B 53.
    EXPECT_EQ(MD5().getMD5("宋体"), "a3359bf775738c7cb29a78b7fe1d6caf");
}

} // namespace
