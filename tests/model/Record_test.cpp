#include "model/Record.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

const QJsonObject arrived { { "id", "7" }, { "video", "off" }, { "role", 2 } };

// Every way to read a record agrees, before and after the changes are folded into its
// fields, and a change of a flag is seen the same way whatever it replaced.
TEST(Record, ChangedFieldsReadTheSameBeforeAndAfterTheyAreFolded)
{
    Record record(arrived);
    record.setText(u"video", u"on");
    record.set(QStringLiteral("gag"), QJsonValue(true));
    record.set(QStringLiteral("mic"), QJsonValue(QStringLiteral("on")));
    record.set(QStringLiteral("role"), QJsonValue(QJsonValue::Undefined));
    record.setText(u"video", u"off-and-longer");
    record.setText(u"video", u"");
    record.set(QStringLiteral("sharescreen"), QJsonValue());

    const auto check = [](const Record& r) {
        EXPECT_EQ(r.text("video"), "");
        EXPECT_FALSE(r.text("video").isNull());
        EXPECT_EQ(r.value("video"), QJsonValue(QString()));
        EXPECT_EQ(r.value("gag"), QJsonValue(true));
        EXPECT_EQ(r.text("gag"), "true");
        EXPECT_EQ(r.text("mic"), "on");
        EXPECT_TRUE(r.value("role").isUndefined());
        EXPECT_FALSE(r.has(QStringView(u"role")));
        EXPECT_TRUE(r.has(QLatin1StringView("sharescreen")));
        EXPECT_TRUE(r.value("sharescreen").isNull());
        // id, video, gag, mic and sharescreen: role went.
        EXPECT_EQ(r.size(), 5);
        EXPECT_EQ(r.id(), "7");
    };
    check(record);
    EXPECT_EQ(record.fields(),
        (QJsonObject { { "id", "7" }, { "video", "" }, { "gag", true }, { "mic", "on" },
            { "sharescreen", QJsonValue() } }));
    check(record);
    record.setText(u"video", u"on");
    EXPECT_EQ(record.fields().value("video"), "on");
}

TEST(Record, AChangedIdIsTheOneTheListsSee)
{
    Record record(arrived);
    record.set(QStringLiteral("id"), QJsonValue(1700000000123.0));
    EXPECT_EQ(record.id(), "1700000000123");
    record.setText(u"id", u"8");
    EXPECT_EQ(record.id(), "8");
}

} // namespace
