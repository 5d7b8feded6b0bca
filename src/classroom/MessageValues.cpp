#include "classroom/MessageValues.h"

#include "model/User.h"
#include "util/JsonText.h"

#include <QJsonDocument>

namespace MessageValues {

QString text(const QJsonValue& value)
{
    return JsonText::toText(value);
}

bool isOwn(const QString& id)
{
    return id == User::id.get();
}

std::optional<QJsonValue> decodeInner(const QJsonValue& field)
{
    if (!field.isString())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(field.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

std::optional<QJsonArray> innerArray(const QJsonValue& field)
{
    if (!field.isArray())
        return std::nullopt;
    return field.toArray();
}

} // namespace MessageValues
