/*
 * Covers three small text parsers: a query-string lookup, a lookup in slash-separated paths, and a
 * reader for a leading integer. Each returns an optional, so "not found" stays distinct from a
 * value that is present but empty.
 */
#include "util/StrUtil.h"

#include <gtest/gtest.h>

namespace {

struct QueryCase {
    const char* text;
    const char* key;
    std::optional<QString> expected;
};

TEST(StrUtil, GetQueryStringFindsKeysOnlyAtTheirStart)
{
    const QueryCase cases[] = {
        { "id=7&room=12", "id", QStringLiteral("7") },
        { "x://&action=gotomeeting&id=7", "action", QStringLiteral("gotomeeting") },
        { "x://?action=gotomeeting", "action", QStringLiteral("gotomeeting") },
        { "x://action=gotomeeting", "action", std::nullopt },
        { "a?userid=9&id=3", "id", QStringLiteral("3") },
        { "a?userid=9", "id", std::nullopt },
        { "a?id=1&id=2", "id", QStringLiteral("1") },
        { "a?maxnum=&b=1", "maxnum", QString() },
        { "a?maxnum=", "maxnum", QString() },
        { "a?name=%E4%B8%AD+x=y", "name", QStringLiteral("%E4%B8%AD+x=y") },
        { "a?room", "room", std::nullopt },
        { "a?Room=1", "room", std::nullopt },
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrUtil::GetQueryString(QString::fromUtf8(c.text), QString::fromUtf8(c.key)),
            c.expected);
    }
}

TEST(StrUtil, GetOneThinkStringTakesTheSegmentAfterTheKey)
{
    // The value must be closed by a slash or by ".html": "a.b.html" yields "a.b", and a bare "abc"
    // yields nothing. An empty segment is passed over, so "/id//x/id/5/" reads 5 from the second
    // "id".
    const QueryCase cases[] = {
        { "http://h/index/id/42/name/x.html", "id", QStringLiteral("42") },
        { "http://h/index/id/42.html", "id", QStringLiteral("42") },
        { "http://h/id/a.b.html", "id", QStringLiteral("a.b") },
        { "http://h/id//x/id/5/", "id", QStringLiteral("5") },
        { "http://h/id/abc", "id", std::nullopt },
        { "http://h/ident/5/", "id", std::nullopt },
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrUtil::GetOneThinkString(QString::fromUtf8(c.text), QString::fromUtf8(c.key)),
            c.expected);
    }
}

TEST(StrUtil, LeadingIntegerReadsTheNumberAtTheStart)
{
    EXPECT_EQ(StrUtil::leadingInteger(QStringLiteral("20")), 20);
    EXPECT_EQ(StrUtil::leadingInteger(QStringLiteral(" 19 users")), 19);
    EXPECT_EQ(StrUtil::leadingInteger(QStringLiteral("-3")), -3);
    EXPECT_EQ(StrUtil::leadingInteger(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(StrUtil::leadingInteger(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(StrUtil::leadingInteger(QStringLiteral("-")), std::nullopt);
    // Far beyond 64 bits: the test requires some value but leaves open which one.
    EXPECT_TRUE(StrUtil::leadingInteger(QStringLiteral("99999999999999999999999")).has_value());
}

} // namespace
