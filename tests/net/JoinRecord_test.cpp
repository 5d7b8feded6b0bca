#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "net/JoinRecord.h"

#include <QByteArray>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

namespace {

using Fields = QList<std::pair<QString, QString>>;

// Reads the record as a strict server would from the bytes on the wire: unquoted keys,
// values in double quotes in which a reverse solidus takes the next byte as it is.
std::optional<Fields> readWireRecord(const QByteArray& bytes)
{
    const QString record = QString::fromLatin1(bytes);
    Fields fields;
    qsizetype i = 0;
    auto expect = [&](QChar c) { return i < record.size() && record.at(i++) == c; };
    if (!expect(u'{'))
        return std::nullopt;
    while (true) {
        QString key;
        while (i < record.size() && record.at(i).isLetter())
            key += record.at(i++);
        if (key.isEmpty() || !expect(u':') || !expect(u'"'))
            return std::nullopt;
        QString value;
        while (i < record.size() && record.at(i) != u'"') {
            if (record.at(i) == u'\\')
                ++i;
            if (i >= record.size() || record.at(i).unicode() < 0x20)
                return std::nullopt;
            value += record.at(i++);
        }
        if (!expect(u'"'))
            return std::nullopt;
        fields.append({ key, value });
        if (i < record.size() && record.at(i) == u'}')
            break;
        if (!expect(u','))
            return std::nullopt;
    }
    if (i + 1 != record.size())
        return std::nullopt;
    return fields;
}

std::optional<Fields> wireFields()
{
    const QString address = JoinRecord::address();
    const QString base64 = address.mid(App::imurl.get().size());
    const auto bytes = QByteArray::fromBase64Encoding(
        base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    return readWireRecord(*bytes);
}

class JoinRecordTest : public ::testing::Test {
protected:
    void SetUp() override { Model::resetForTests(); }
    void TearDown() override { Model::resetForTests(); }
};

TEST_F(JoinRecordTest, QuotesAndControlCharactersCannotAddFields)
{
    User::id = QStringLiteral("17");
    User::userid = QStringLiteral("a\",role:\"5");
    User::room = QStringLiteral("r\\\n1");
    const QString record = JoinRecord::text();
    EXPECT_TRUE(record.startsWith(
        QStringLiteral(R"({id:"17",userid:"a\",role:\"5",rid:"1",roomid:"r\\1",token:)")))
        << record.toStdString();
    EXPECT_EQ(record.count(QStringLiteral("role:\"")), 1);
}

// Characters beyond Latin-1 whose low byte is a quote, a comma, a reverse solidus or a
// line feed, in every plain value a peer or a link can set: on the wire the record
// keeps its fourteen fields in order and each value reads back as its bytes.
TEST_F(JoinRecordTest, WideCharactersCannotAddFieldsOnTheWire)
{
    const QList<std::pair<QString, Field<QString>*>> values {
        { "whiteboard", &User::whiteboard },
        { "video", &User::video },
        { "mic", &User::mic },
        { "role", &User::role },
        { "userid", &User::userid },
        { "roomid", &User::room },
    };
    const QStringList keys { "id", "userid", "rid", "roomid", "token", "username", "avatar", "sex",
        "role", "ip", "server", "video", "mic", "whiteboard" };
    for (const char16_t wide : { u'\u0122', u'\u012C', u'\u015C', u'\u010A' }) {
        const QChar c(wide);
        const QChar byte(char16_t(wide & 0xff));
        for (const auto& [key, field] : values) {
            SCOPED_TRACE(
                QStringLiteral("%1 with U+%2").arg(key).arg(int(wide), 4, 16).toStdString());
            Model::resetForTests();
            User::id = QStringLiteral("17");
            const QString value = QStringLiteral("a%1,roomid:%1other%1,role:%15%1").arg(c);
            field->set(value);

            const std::optional<Fields> fields = wireFields();
            ASSERT_TRUE(fields.has_value());
            QStringList seen;
            for (const auto& [name, text] : *fields)
                seen.append(name);
            EXPECT_EQ(seen, keys);
            const QString expected = QString(value).replace(c, byte == u'\n' ? QString() : byte);
            const auto at = std::find_if(fields->begin(), fields->end(),
                [&, k = key](const auto& f) { return f.first == k; });
            ASSERT_NE(at, fields->end());
            EXPECT_EQ(at->second, expected);
        }
    }
}

// Latin-1 text and ordinary values go out as they are, so that peers that write low
// bytes meet this client in the same room.
TEST_F(JoinRecordTest, OrdinaryValuesPassUnchanged)
{
    User::id = QStringLiteral("1700000000000");
    User::userid = QStringLiteral("acct-7");
    User::room = QStringLiteral("Café 12");
    User::role = QStringLiteral("3");
    const std::optional<Fields> fields = wireFields();
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->at(1).second, "acct-7");
    EXPECT_EQ(fields->at(3).second, "Café 12");
    EXPECT_EQ(fields->at(8).second, "3");
    EXPECT_EQ(JoinRecord::text().count(u'\\'), 0);
}

} // namespace
