#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Readers for the fields of whiteboard messages from peers and from the stored pages.
// Every value is bounded here, so what a peer sends can neither overflow a conversion
// nor make the canvas draw something unbounded.
namespace WhiteboardFields {

// Coordinates and sizes beyond this are not drawn: no page is that large.
inline constexpr double maxCoordinate = 1e6;
inline constexpr qsizetype maxNameLength = 64;
inline constexpr qsizetype maxTextLength = 10000;
inline constexpr qsizetype maxAddressLength = 4096;

// A JSON number, or a decimal text, that is finite and within ±maxCoordinate.
std::optional<double> coordinate(const QJsonValue& value);
// The integer value of a number or decimal text ("3", 3.9 and " 3 " give 3), clamped to
// [low, high]; none when it reads as no number.
std::optional<int> integer(const QJsonValue& value, int low, int high);
// A 24-bit colour.
std::optional<int> color(const QJsonValue& value);
// An alpha clamped to [0, 1].
std::optional<double> alpha(const QJsonValue& value);
// A non-empty text of at most `limit` characters.
std::optional<QString> text(const QJsonValue& value, qsizetype limit);
// A point {x, y}.
std::optional<std::pair<double, double>> point(const QJsonValue& value);

} // namespace WhiteboardFields
