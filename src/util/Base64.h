#pragma once

#include <QString>

#include <optional>

// Base64 with the standard alphabet and "=" padding.
namespace Base64 {

// Encodes the low 8 bits of each character, one byte per character.
QString encode(const QString& text);
// Encodes the text's UTF-8 bytes.
QString encodeUtf8(const QString& text);
// Decodes and reads the bytes as UTF-8; empty when the text is not Base64 or the bytes
// are not UTF-8.
std::optional<QString> decode(const QString& text);

} // namespace Base64
