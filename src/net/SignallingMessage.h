#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One signalling message as the classroom reads it: the JSON object of its text, with
// the members that the protocol nests as JSON text (the lists of users and of chat
// records, a mute's target) decoded in place, so that a large message is read whole
// wherever it is read. A nested member that is not a JSON text of an array or object is
// taken out: the classroom would drop it anyway.
namespace SignallingMessage {

// Null when the text is no JSON object.
std::optional<QJsonObject> read(const QString& text);
// The nesting step alone, for a message already parsed.
void decodeNested(QJsonObject& message);

} // namespace SignallingMessage
