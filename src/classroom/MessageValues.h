#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// How the classroom reads the values of a signalling message.
namespace MessageValues {

// A value as the client compares and stores it (ids that arrive as numbers read as
// plain digits; a missing value is the empty text).
QString text(const QJsonValue& value);
// Whether the id is the local participant's.
bool isOwn(const QString& id);
// A member that holds JSON as text (the protocol nests the lists of users and chat
// records that way), decoded; none when it is no string or no JSON array or object.
std::optional<QJsonValue> decodeInner(const QJsonValue& field);
// The same for a member that must hold an array.
std::optional<QJsonArray> innerArray(const QJsonValue& field);

} // namespace MessageValues
