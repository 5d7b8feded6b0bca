/*
 * Checks the JSON texts that ShellMessages builds from the shared User fields. Each test starts
 * from the participant set up by the fixture, changes a field where it needs to, builds a text and
 * compares it. Where the order of members or the exact spelling counts, the whole text is
 * compared; elsewhere it goes through parsed() first, which also proves it well formed.
 */
#include "model/Model.h"
#include "model/User.h"
#include "net/ShellMessages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

class ShellMessagesTest : public ::testing::Test {
protected:
    // The User fields are global, so the model is reset before and after each test to keep one
    // test's names out of the next.
    void SetUp() override
    {
        Model::resetForTests();
        User::id = "1700000000123";
        User::username = "小明";
        User::room = "88";
        User::role = "4";
    }
    void TearDown() override { Model::resetForTests(); }
};

// A text that does not parse is reported here without ending the test; the object returned is then
// empty, and its members read as empty strings.
QJsonObject parsed(const QString& text)
{
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return doc.object();
}

TEST_F(ShellMessagesTest, FloorRequestAndHandKeepTheirMemberOrder)
{
    // Compared as text because a parsed QJsonObject would no longer show the order of the members.
    EXPECT_EQ(ShellMessages::floorRequest(true),
        R"({"action":"changeuserfields","keys":"video,mic","values":"on,on","id":"1700000000123",)"
        R"("username":"小明","room":"88"})");
    EXPECT_EQ(ShellMessages::floorRequest(false),
        R"({"action":"changeuserfields","keys":"video,mic","values":"off,off","id":"1700000000123",)"
        R"("username":"小明","room":"88"})");
    EXPECT_EQ(ShellMessages::handMessage(),
        R"({"action":"broadcast","type":"hand","id":"1700000000123","username":"小明","room":"88"})");
}

TEST_F(ShellMessagesTest, NamesThatNeedEscapingStayWellFormed)
{
    // The bell character has no short escape in JSON, unlike the tab and the line feed.
    const QString names[] = { "say \"hi\"", "back\\slash", "tab\there", "line\nbreak", "bell\x07" };
    for (const QString& name : names) {
        User::username = name;
        for (const QString& text :
            { ShellMessages::floorRequest(true), ShellMessages::handMessage() })
            EXPECT_EQ(parsed(text).value("username").toString(), name) << text.toStdString();
    }
    EXPECT_EQ(ShellMessages::jsonString("a\"b\\c\x01"), R"("a\"b\\c\u0001")");
}

TEST_F(ShellMessagesTest, NicknameChangeCarriesTheOldAndTheNewName)
{
    const QJsonObject message = parsed(ShellMessages::nicknameChange("李 伟"));
    EXPECT_EQ(message.value("action").toString(), "changeuserfields");
    EXPECT_EQ(message.value("id").toString(), "1700000000123");
    EXPECT_EQ(message.value("name").toString(), "小明");
    EXPECT_EQ(message.value("room").toString(), "88");
    EXPECT_EQ(message.value("role").toString(), "4");
    EXPECT_EQ(message.value("keys").toString(), "username");
    EXPECT_EQ(message.value("values").toString(), "李 伟");
    // Seven members are checked above, so the count shows that nothing else is sent.
    EXPECT_EQ(message.size(), 7);
}

TEST_F(ShellMessagesTest, NicknameCommasCannotSplitTheValue)
{
    const QJsonObject message = parsed(ShellMessages::nicknameChange("Li, Wei,Jr"));
    // A list such as "video,mic" is split at commas, so commas in a name go out as the full-width
    // character; the space after the first one stays.
    EXPECT_EQ(message.value("values").toString(), "Li， Wei，Jr");
}

TEST_F(ShellMessagesTest, PublicMessageEncodesNameAndBodyAndDatesWithoutLeadingZeros)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 4, 7));
    const QString text = ShellMessages::publicMessage("<rtf>a&b</rtf>", when);
    // The name goes out as its percent-encoded UTF-8 bytes, while the slash in the body stays as
    // it is. The datetime is a quoted string here, but a number in the private record.
    EXPECT_EQ(text,
        QString(
            R"({"action":"public_msg","userid":"1700000000123","username":"%E5%B0%8F%E6%98%8E",)"
            R"("message":"%3Crtf%3Ea&b%3C/rtf%3E","date":"2024-3-5 9:4:7","datetime":")")
            + QString::number(when.toMSecsSinceEpoch()) + "\"}");
}

TEST_F(ShellMessagesTest, PrivateRecordCarriesTargetRoomAndANumericDatetime)
{
    User::username = "a\"b";
    const QDateTime when(QDate(2018, 3, 7), QTime(9, 5, 3));
    const QJsonObject message = parsed(ShellMessages::privateMessage("<rtf/>", "42", when));
    EXPECT_EQ(message.value("action").toString(), "priavte_msg");
    EXPECT_EQ(message.value("touser").toObject(), (QJsonObject { { "userid", "42" } }));
    EXPECT_EQ(message.value("userid").toString(), "1700000000123");
    EXPECT_EQ(message.value("username").toString(), "a%22b");
    EXPECT_EQ(message.value("room").toString(), User::room.get());
    EXPECT_EQ(message.value("message").toString(), "%3Crtf/%3E");
    EXPECT_EQ(message.value("date").toString(), "2018-3-7 9:5:3");
    ASSERT_TRUE(message.value("datetime").isDouble());
    EXPECT_EQ(qint64(message.value("datetime").toDouble()), when.toMSecsSinceEpoch());
    EXPECT_FALSE(message.contains("type"));
}

TEST_F(ShellMessagesTest, RollCallAnswerCarriesTheNameUnencoded)
{
    User::username = "小\"明&";
    User::role = "3";
    const QJsonObject message = parsed(ShellMessages::rollCallAnswer("77"));
    // Comparing whole objects catches a missing or an additional member, whatever the order.
    EXPECT_EQ(message,
        (QJsonObject { { "action", "priavte_msg" },
            { "touser", QJsonObject { { "userid", "77" } } }, { "id", "1700000000123" },
            { "username", "小\"明&" }, { "room", User::room.get() }, { "role", "3" },
            { "type", "calltherollrespond" } }));
}

} // namespace
