#include "util/JsonAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace JsonAnswer {
namespace {

QString decode(const QByteArray& answer)
{
    const auto encoding = QStringConverter::encodingForData(answer);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder(answer);
}

std::optional<QJsonValue> parse(const QByteArray& answer)
{
    // A scalar at the top is JSON too; wrapping it lets the parser take it.
    const QByteArray text = "[" + decode(answer).trimmed().toUtf8() + "]";
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

QJsonValue nullsToEmptyText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QString("");
    case QJsonValue::Object: {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = nullsToEmptyText(*it);
        return object;
    }
    case QJsonValue::Array: {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = nullsToEmptyText(*it);
        return array;
    }
    default:
        return value;
    }
}

std::optional<QJsonValue> body(const std::optional<QJsonValue>& answer)
{
    if (!answer)
        return std::nullopt;
    return answer->isObject() ? answer->toObject().value(QStringLiteral("body"))
                              : QJsonValue(QJsonValue::Undefined);
}

} // namespace

std::optional<QJsonValue> readOperator(const QByteArray& answer)
{
    const std::optional<QJsonValue> parsed = parse(answer);
    if (!parsed)
        return std::nullopt;
    return nullsToEmptyText(*parsed);
}

std::optional<QJsonValue> operatorBody(const QByteArray& answer)
{
    return body(readOperator(answer));
}

std::optional<QJsonValue> readMeeting(const QByteArray& answer)
{
    return parse(answer);
}

std::optional<QJsonValue> meetingBody(const QByteArray& answer)
{
    return body(readMeeting(answer));
}

} // namespace JsonAnswer
