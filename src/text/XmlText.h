#pragma once

#include <QString>

// The small part of XML writing the chat body needs, with the escaping its peers expect:
// character data escapes only "&", "<" and ">"; attribute values also the double quote
// and the white space that attribute normalisation would change.
namespace XmlText {

QString escapeText(const QString& text);
QString escapeAttribute(const QString& value);
// Drops what no XML document can hold: control characters other than tab, line feed
// and carriage return, U+FFFE, U+FFFF and unpaired surrogates.
QString dropUnrepresentable(const QString& text);
// Trims XML white space (blank, tab, line feed, carriage return) only.
QString trimmed(const QString& text);

} // namespace XmlText
