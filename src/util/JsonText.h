#pragma once

#include <QJsonValue>
#include <QString>

namespace JsonText {

// A JSON value as the client compares and stores it: strings as they are, numbers as
// plain digits (an id of 1700000000000 never becomes "1.7e+12"), booleans as
// "true"/"false", null and missing values as the empty text, objects and arrays as
// compact JSON.
QString toText(const QJsonValue& value);

} // namespace JsonText
