#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <optional>

// Readers for the answers of the two web services. Both read the bytes as UTF-8 text (a
// byte-order mark names another Unicode encoding) and parse the text as JSON; nullopt
// means the answer is not JSON. A missing `body` reads as an undefined value.
namespace JsonAnswer {

// The operator's services write null where they mean no text: every null value, at any
// depth, reads as the empty text. Texts that merely contain the letters null are kept.
std::optional<QJsonValue> readOperator(const QByteArray& answer);
std::optional<QJsonValue> operatorBody(const QByteArray& answer);

// The meeting server's answers are taken as they are.
std::optional<QJsonValue> readMeeting(const QByteArray& answer);
std::optional<QJsonValue> meetingBody(const QByteArray& answer);

} // namespace JsonAnswer
