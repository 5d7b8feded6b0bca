#pragma once

#include <QString>

// The join record the room's server reads from the signalling address: an object
// literal with unquoted keys in a fixed order, built from User as it stands.
namespace JoinRecord {

QString text();
// `imurl` of App followed, unescaped, by the Base64 of the record's low bytes.
QString address();

} // namespace JoinRecord
