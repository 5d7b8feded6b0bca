/*
 * Checks how an address reached in the landing page is turned into one action: enter a room, open
 * another program or the browser, load a page later, or do nothing. route() takes the address text
 * and returns a kind with either the visit's values or an address to open. The rules overlap, so
 * their order decides which one applies.
 */
#include "classroom/LandingLocation.h"

#include "util/Base64.h"
#include "util/Settings.h"

#include <gtest/gtest.h>

namespace {

using Kind = LandingLocation::Kind;

// Unlike in a start link, name and title are plain percent-encoded text here; the return address
// is still Base64. Role 1 becomes client role "4".
TEST(BrowserViewLocation, GotomeetingEntersTheRoomWithDecodedValues)
{
    const LandingLocation route = LandingLocation::route(
        QStringLiteral("https://site.example/gotomeeting.php?id=42&username=%E6%9D%8E%20%E9%9B%B7"
                       "&title=%E8%AF%BE&role=1&room=8&returnurl=")
        + Base64::encodeUtf8(QStringLiteral("https://site.example/after")));
    ASSERT_EQ(route.kind, Kind::EnterRoom);
    EXPECT_EQ(route.visit.userid, QStringLiteral("42"));
    EXPECT_EQ(route.visit.username, QStringLiteral("李 雷"));
    EXPECT_EQ(route.visit.role, QStringLiteral("4"));
    EXPECT_EQ(route.visit.room, QStringLiteral("8"));
    EXPECT_EQ(route.visit.returnAddress, QStringLiteral("https://site.example/after"));
}

TEST(BrowserViewLocation, BadEntriesAndForeignReturnAddressesChangeNothing)
{
    const QString base = QStringLiteral("https://s/?action=gotomeeting&id=1&role=4&room=2");
    // "%E6%9D" is a three-byte UTF-8 character cut after two bytes, and "%zz" below is not
    // hexadecimal. Either one voids the whole entry.
    EXPECT_EQ(
        LandingLocation::route(base + QStringLiteral("&username=%E6%9D&title=t")).kind, Kind::None);
    EXPECT_EQ(
        LandingLocation::route(base + QStringLiteral("&username=a&title=%zz")).kind, Kind::None);
    const LandingLocation foreign
        = LandingLocation::route(base + QStringLiteral("&username=a&title=t&returnurl=")
            + Base64::encodeUtf8(QStringLiteral("weixin://pay")));
    // A return address with a foreign scheme is dropped, but the entry itself goes ahead.
    ASSERT_EQ(foreign.kind, Kind::EnterRoom);
    EXPECT_EQ(foreign.visit.role, QStringLiteral("1"));
    EXPECT_FALSE(foreign.visit.returnAddress.has_value());
}

TEST(BrowserViewLocation, RulesApplyInTheirOrder)
{
    // The hosts are read from the settings, so the cases follow whatever is configured.
    const QString wechat = Settings::wechatPayHost;
    const QString alipay = Settings::alipayHost;
    struct Case {
        QString location;
        Kind kind;
        QString address;
    };
    // Several addresses match more than one rule. The first contains both "pay.php" and
    // "gotomeeting", and entering the room wins; the second contains "pay.php" too, but its app
    // scheme wins. An ordinary pay.php address gets "&from=ios" appended. The payment host needs a
    // redirect_url, which is passed on still percent-encoded with "?paying=true" behind it;
    // without one nothing happens.
    const Case cases[] = {
        { QStringLiteral("https://s/pay.php?gotomeeting=1&id=1&room=2&username=a&title=b"),
            Kind::EnterRoom, {} },
        { QStringLiteral("weixin://wap/pay?x=1&pay.php"), Kind::OpenAppAndGoHome,
            QStringLiteral("weixin://wap/pay?x=1&pay.php") },
        { QStringLiteral("alipays://platformapi/startapp?x"), Kind::OpenAppAndGoHome,
            QStringLiteral("alipays://platformapi/startapp?x") },
        { QStringLiteral("https://s/pay.php?order=9"), Kind::OpenBrowserAndGoBack,
            QStringLiteral("https://s/pay.php?order=9&from=ios") },
        { QStringLiteral("https://") + wechat
                + QStringLiteral("/cgi?prepay=1&redirect_url=https%3A%2F%2Fs%2Fdone"),
            Kind::LoadLater, QStringLiteral("https%3A%2F%2Fs%2Fdone?paying=true") },
        { QStringLiteral("https://") + wechat + QStringLiteral("/cgi?prepay=1"), Kind::None, {} },
        { QStringLiteral("https://") + alipay + QStringLiteral("old"), Kind::OpenBrowser,
            QStringLiteral("https://") + alipay + QStringLiteral("old") },
        { QStringLiteral("https://") + alipay + QStringLiteral("/gateway.do?x"), Kind::None, {} },
        { QStringLiteral("https://s/index.html"), Kind::None, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        const LandingLocation route = LandingLocation::route(c.location);
        EXPECT_EQ(route.kind, c.kind);
        EXPECT_EQ(route.address, c.address);
    }
}

} // namespace
