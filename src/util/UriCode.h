#pragma once

#include <QString>

#include <optional>

// Percent-encoding of UTF-8 text as the room's peers write it.
namespace UriCode {

// Leaves letters, digits and ; , / ? : @ & = + $ - _ . ! ~ * ' ( ) # as they are and
// writes every other UTF-8 byte as %XX with upper-case hex digits.
QString encodeURI(const QString& text);

// The inverse of encodeURI: decodes every escape except those of ; / ? : @ & = + $ , #,
// which stay as written. Empty when an escape is malformed or the bytes are not UTF-8.
std::optional<QString> decodeURI(const QString& text);

// decodeURI, or the text as received when it cannot be decoded.
QString decodeURIOrKeep(const QString& text);

// Decodes every escape. Empty when an escape is malformed or the bytes are not UTF-8.
std::optional<QString> decodeURIComponent(const QString& text);

} // namespace UriCode
