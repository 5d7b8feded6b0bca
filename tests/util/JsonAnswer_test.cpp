#include "support/QtPrinters.h"
#include "util/JsonAnswer.h"
#include "util/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// A value written back as compact JSON, or "-" for an answer that is not JSON, so
// that a table can say what each answer reads as.
QString shown(const std::optional<QJsonValue>& value)
{
    if (!value)
        return "-";
    if (value->isUndefined())
        return "undefined";
    return QString::fromUtf8(QJsonDocument(QJsonArray { *value }).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

TEST(JsonAnswer, OperatorAnswersTurnNullValuesIntoEmptyTexts)
{
    struct Case {
        QByteArray answer;
        QString whole;
        QString body;
    };
    const Case cases[] = {
        // Without nulls an answer reads as it is.
        { R"({"body":{"autoMic":1,"note":"欢迎"}})", R"({"body":{"autoMic":1,"note":"欢迎"}})",
            R"({"autoMic":1,"note":"欢迎"})" },
        { R"({"body":"17"})", R"({"body":"17"})", R"("17")" },
        { R"({"body":17})", R"({"body":17})", "17" },
        // Nulls at any depth become "".
        { R"({"body":{"note":null,"list":[null,1,{"a":null}]}})",
            R"({"body":{"list":["",1,{"a":""}],"note":""}})",
            R"({"list":["",1,{"a":""}],"note":""})" },
        { R"({"body":null})", R"({"body":""})", R"("")" },
        { "null", R"("")", "undefined" },
        // The letters null inside a text are the text's own.
        { R"({"body":{"note":"annulled: null"}})", R"({"body":{"note":"annulled: null"}})",
            R"({"note":"annulled: null"})" },
        { R"({"nullable":true})", R"({"nullable":true})", "undefined" },
        // Blanks around, a byte-order mark, an array at the top.
        { " \r\n{\"body\":[]}\n ", R"({"body":[]})", "[]" },
        { "\xEF\xBB\xBF{\"body\":\"宋\"}", R"({"body":"宋"})", R"("宋")" },
        { "[1,2]", "[1,2]", "undefined" },
        // Not JSON.
        { "", "-", "-" },
        { "<html>502</html>", "-", "-" },
        { R"({"body":1} {"body":2})", "-", "-" },
        { "1,2", "-", "-" },
        { R"({"body":)", "-", "-" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(JsonAnswer::readOperator(c.answer)), c.whole) << c.answer.toStdString();
        EXPECT_EQ(shown(JsonAnswer::operatorBody(c.answer)), c.body) << c.answer.toStdString();
    }
}

// The text in UTF-16, little-endian, after its byte-order mark.
QByteArray utf16(const QString& text)
{
    return QByteArray("\xFF\xFE")
        + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST(JsonAnswer, MeetingAnswersAreTakenAsTheyAre)
{
    struct Case {
        QByteArray answer;
        QString body;
    };
    const Case cases[] = {
        { R"({"body":[{"id":1,"title":"第一章","path":null}]})",
            R"([{"id":1,"path":null,"title":"第一章"}])" },
        { R"({"body":"{\"zone\":\"1\"}"})", R"("{\"zone\":\"1\"}")" },
        { R"({"head":0})", "undefined" },
        { utf16(R"({"body":"宋体"})"), R"("宋体")" },
        { "not json", "-" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(JsonAnswer::meetingBody(c.answer)), c.body) << c.answer.toStdString();

    // A body that is a JSON text of its own is read with the same reader.
    const auto body = JsonAnswer::meetingBody(R"({"body":"{\"zone\":\"1\"}"})");
    ASSERT_TRUE(body);
    const auto inner = JsonAnswer::readMeeting(body->toString().toUtf8());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->toObject().value("zone").toString(), "1");
}

TEST(JsonText, NumbersReadAsPlainDigits)
{
    struct Case {
        QJsonValue value;
        QString text;
    };
    const Case cases[] = {
        { 1700000000123.0, "1700000000123" },
        { 17.0, "17" },
        { -3.0, "-3" },
        { -0.0, "0" },
        { 1e20, "100000000000000000000" },
        { 1e21, "1e+21" },
        { 0.1, "0.1" },
        { 2.5, "2.5" },
        { true, "true" },
        { QJsonValue::Null, "" },
        { QJsonValue::Undefined, "" },
        { QJsonObject { { "a", 1 } }, R"({"a":1})" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonText::toText(c.value), c.text) << c.text.toStdString();
}

} // namespace
