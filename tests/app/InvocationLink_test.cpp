/*
 * Checks how the arguments of a start become a decision and the data of a visit. The arguments
 * first pass through linkText(), which cuts and normalises them, and its result goes to kind() or
 * parse(). An entry needs its id, name, title and room in usable form, while a missing limit or a
 * rejected return address leaves the rest of the link valid.
 */
#include "app/InvocationLink.h"

#include "util/Base64.h"

#include <gtest/gtest.h>

namespace {

QString b64(const QString& text)
{
    return Base64::encodeUtf8(text);
}

// Builds a complete entry link. The separator lands directly behind "://", and extra is appended
// as it is, so it has to bring its own leading "&".
QString entryLink(const QString& separator, const QString& extra = QString())
{
    return QStringLiteral("vantorix://") + separator
        + QStringLiteral("action=gotomeeting&id=7&username=") + b64(QStringLiteral("李雷"))
        + QStringLiteral("&title=") + b64(QStringLiteral("数学"))
        + QStringLiteral("&role=3&room=12") + extra;
}

TEST(InvocationLink, LinkTextTakesTheFirstArgumentUpToItsFirstComma)
{
    // The text ends at the first comma and gets an "&" behind "://", so the first key is preceded
    // by "&" like the later ones. Text without "://" stays as it is.
    EXPECT_EQ(InvocationLink::linkText({ QStringLiteral("a://x=1,y=2"), QStringLiteral("z") }),
        QStringLiteral("a://&x=1"));
    EXPECT_EQ(InvocationLink::linkText({ QStringLiteral("a://x=1"), QStringLiteral("z") }),
        QStringLiteral("a://&x=1"));
    EXPECT_EQ(InvocationLink::linkText({ QStringLiteral("plain") }), QStringLiteral("plain"));
}

TEST(InvocationLink, KindFollowsTheAction)
{
    const auto kind = [](const QString& link) {
        return InvocationLink::kind(InvocationLink::linkText({ link }));
    };
    EXPECT_EQ(kind(entryLink(QString())), InvocationLink::Kind::Enter);
    EXPECT_EQ(kind(entryLink(QStringLiteral("?"))), InvocationLink::Kind::Enter);
    // A link with no action means Exit, while an action that is present but unknown is ignored.
    EXPECT_EQ(kind(QStringLiteral("vantorix://id=7")), InvocationLink::Kind::Exit);
    EXPECT_EQ(kind(QStringLiteral("vantorix://action=other")), InvocationLink::Kind::Ignore);
    // The comma cuts the text before the action, so this counts as a link without one.
    EXPECT_EQ(kind(QStringLiteral("vantorix://,action=gotomeeting")), InvocationLink::Kind::Exit);
}

TEST(InvocationLink, EntryValuesAreTakenFromTheLink)
{
    const auto link = InvocationLink::parse(InvocationLink::linkText({ entryLink(QString()) }));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->visit.userid, QStringLiteral("7"));
    EXPECT_EQ(link->visit.username, QStringLiteral("李雷"));
    // The link carries role=3, which becomes client role "2".
    EXPECT_EQ(link->visit.role, QStringLiteral("2"));
    EXPECT_EQ(link->visit.room, QStringLiteral("12"));
    EXPECT_FALSE(link->visit.returnAddress.has_value());
    EXPECT_FALSE(link->maxnum.has_value());
}

TEST(InvocationLink, RolesMapFromTheCarriedNumber)
{
    // The carried number is translated, not copied: 0 gives 5, 1 gives 4 and 4 gives 1. Leading
    // digits are enough, so "3x" counts as 3. Empty, negative, too large or non-numeric values
    // fall back to "1".
    const std::pair<const char*, const char*> cases[] = { { "0", "5" }, { "4", "1" }, { "1", "4" },
        { "3x", "2" }, { "", "1" }, { "9", "1" }, { "-1", "1" }, { "abc", "1" } };
    for (const auto& [carried, client] : cases) {
        SCOPED_TRACE(carried);
        EXPECT_EQ(RoomVisit::clientRole(QString::fromLatin1(carried)), QString::fromLatin1(client));
    }
}

TEST(InvocationLink, TheFirstIdWinsAndUseridIsNotId)
{
    // "userid=1" ends in the characters "id=1" and stands first, so a plain search for "id=" would
    // give 1. The right answer is 2, the first key that is exactly id.
    const QString text = InvocationLink::linkText(
        { QStringLiteral("v://action=gotomeeting&userid=1&id=2&id=3&username=")
            + b64(QStringLiteral("a")) + QStringLiteral("&title=") + b64(QStringLiteral("t"))
            + QStringLiteral("&role=0&room=r") });
    const auto link = InvocationLink::parse(text);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->visit.userid, QStringLiteral("2"));
}

TEST(InvocationLink, LinksWithoutNameTitleOrRoomAreIgnored)
{
    const QString base = QStringLiteral("v://action=gotomeeting&id=1&role=0");
    const QString name = QStringLiteral("&username=") + b64(QStringLiteral("a"));
    const QString title = QStringLiteral("&title=") + b64(QStringLiteral("t"));
    const QString room = QStringLiteral("&room=r");
    // The first three cases each leave out one required value. The fourth has a name that is not
    // valid Base64.
    const QString cases[] = {
        base + title + room,
        base + name + room,
        base + name + title,
        base + QStringLiteral("&username=%%%") + title + room,
        // A comma ends the link: the keys behind it are not seen.
        base + name + QStringLiteral(",") + title + room,
    };
    for (const QString& link : cases) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_FALSE(InvocationLink::parse(InvocationLink::linkText({ link })).has_value());
    }
}

TEST(InvocationLink, ReturnAddressesAreDecodedAndKeptOnlyForTheWeb)
{
    // Dereferencing the result without a check relies on parse() accepting the link even when its
    // address is rejected.
    const auto returnOf = [](const QString& redirect) {
        return InvocationLink::parse(InvocationLink::linkText({ entryLink(
                                         QString(), QStringLiteral("&redirecturl=") + redirect) }))
            ->visit.returnAddress;
    };
    EXPECT_EQ(returnOf(b64(QStringLiteral("https%3A%2F%2Fsite.example%2Fback%3Fa%3D1"))),
        QStringLiteral("https://site.example/back?a=1"));
    EXPECT_EQ(returnOf(b64(QStringLiteral("http://site.example/"))),
        QStringLiteral("http://site.example/"));
    EXPECT_EQ(returnOf(b64(QStringLiteral("file%3A%2F%2F%2Fetc%2Fpasswd"))), std::nullopt);
    EXPECT_EQ(returnOf(b64(QStringLiteral("javascript:alert(1)"))), std::nullopt);
    // The Base64 layer is fine here, but "%ZZ" is no valid percent escape, so the address is
    // dropped.
    EXPECT_EQ(returnOf(b64(QStringLiteral("https%3A%2F%2Fx%ZZ"))), std::nullopt);
    EXPECT_EQ(returnOf(QStringLiteral("not*base64")), std::nullopt);
}

TEST(InvocationLink, MaxnumIsKeptRawAlsoWhenEmpty)
{
    const auto maxOf = [](const QString& extra) {
        return InvocationLink::parse(InvocationLink::linkText({ entryLink(QString(), extra) }))
            ->maxnum;
    };
    EXPECT_EQ(maxOf(QStringLiteral("&maxnum=20")), QStringLiteral("20"));
    // An empty limit is a value of its own, different from no limit at all.
    EXPECT_EQ(maxOf(QStringLiteral("&maxnum=")), QString(""));
    EXPECT_EQ(maxOf(QString()), std::nullopt);
}

} // namespace
