/*
 * Turns answer bytes into a JSON value in steps: decode to text, parse, and for the operator
 * replace nulls. The two body functions run the matching reader and then pick one member from its
 * result. No state is kept between calls.
 */
#include "util/JsonAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace JsonAnswer {
namespace {

QString decode(const QByteArray& answer)
{
    // Without a byte-order mark no encoding is detected and UTF-8 is used.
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
    // The wrapping array must hold exactly one value: an empty answer becomes "[]" with none, and
    // "1,2" becomes "[1,2]" with two, so both are refused.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

// Turns every null in the value into the empty text; true when there was one. Values
// without nulls are left untouched, not rebuilt.
bool replaceNulls(QJsonValue& value)
{
    if (value.isNull()) {
        // QString("") is empty but not a null string.
        value = QString("");
        return true;
    }
    bool replaced = false;
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            QJsonValue item = it.value();
            // item is a copy, so a replacement made deeper down has to be written back into its
            // container, and the container into value, at each level on the way up.
            if (replaceNulls(item)) {
                *it = item;
                replaced = true;
            }
        }
        if (replaced)
            value = object;
    } else if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            QJsonValue item = array.at(i);
            if (replaceNulls(item)) {
                array.replace(i, item);
                replaced = true;
            }
        }
        if (replaced)
            value = array;
    }
    return replaced;
}

std::optional<QJsonValue> body(const std::optional<QJsonValue>& answer)
{
    if (!answer)
        return std::nullopt;
    // JSON that is not an object, such as an array, gives an undefined value, whereas nullopt is
    // kept for answers that did not parse.
    return answer->isObject() ? answer->toObject().value(QStringLiteral("body"))
                              : QJsonValue(QJsonValue::Undefined);
}

} // namespace

std::optional<QJsonValue> readOperator(const QByteArray& answer)
{
    std::optional<QJsonValue> parsed = parse(answer);
    // Nulls are replaced before the body is taken, so a body that is itself null reads as the
    // empty text in operatorBody.
    if (parsed)
        replaceNulls(*parsed);
    return parsed;
}

std::optional<QJsonValue> operatorBody(const QByteArray& answer)
{
    return body(readOperator(answer));
}

std::optional<QJsonValue> readMeeting(const QByteArray& answer)
{
    // Nulls stay here, so a null body remains distinguishable from a missing one.
    return parse(answer);
}

std::optional<QJsonValue> meetingBody(const QByteArray& answer)
{
    return body(readMeeting(answer));
}

} // namespace JsonAnswer
