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
// A value that holds JSON as text (inside a mute, its target), decoded; none when it
// is no string or no JSON array or object.
std::optional<QJsonValue> decodeInner(const QJsonValue& field);
// A nested member that must hold an array (the lists of users and chat records), as
// SignallingMessage decoded it; none when it does not.
std::optional<QJsonArray> innerArray(const QJsonValue& field);

} // namespace MessageValues
