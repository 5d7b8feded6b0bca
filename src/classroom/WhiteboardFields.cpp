/*
 * Turns loosely typed JSON values into bounded C++ values, with none for what cannot be used.
 * Numbers all go through one reader that takes JSON numbers and numeric text; each public reader
 * then sets its own limits. Coordinates out of range are refused, while integers, colours and
 * alphas are moved to the nearest bound.
 */
#include "classroom/WhiteboardFields.h"

#include "classroom/WhiteboardProtocol.h"

#include <cmath>

namespace WhiteboardFields {

namespace {

std::optional<double> number(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        const QString text = value.toString();
        // The length is checked before trimming, so surrounding blanks count towards the 64.
        if (text.size() > 64)
            return std::nullopt;
        bool ok = false;
        const double parsed = text.trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> coordinate(const QJsonValue& value)
{
    const std::optional<double> parsed = number(value);
    if (!parsed || !std::isfinite(*parsed) || std::abs(*parsed) > maxCoordinate)
        return std::nullopt;
    return parsed;
}

std::optional<int> integer(const QJsonValue& value, int low, int high)
{
    const std::optional<double> parsed = number(value);
    if (!parsed || std::isnan(*parsed))
        return std::nullopt;
    // Clamping happens on the double, since casting one outside int's range is undefined. NaN
    // would pass through the clamp and is refused above; infinity becomes a bound.
    return int(std::clamp(std::trunc(*parsed), double(low), double(high)));
}

std::optional<int> color(const QJsonValue& value)
{
    // 20000000 becomes 0xFFFFFF, and -1 becomes 0.
    return integer(value, 0, 0xFFFFFF);
}

std::optional<double> alpha(const QJsonValue& value)
{
    const std::optional<double> parsed = number(value);
    if (!parsed || std::isnan(*parsed))
        return std::nullopt;
    return std::clamp(*parsed, 0.0, 1.0);
}

std::optional<QString> text(const QJsonValue& value, qsizetype limit)
{
    if (!value.isString())
        return std::nullopt;
    QString result = value.toString();
    // An overlong text is refused whole, not shortened.
    if (result.isEmpty() || result.size() > limit)
        return std::nullopt;
    return result;
}

std::optional<std::pair<double, double>> point(const QJsonValue& value)
{
    // A value that is no object reads as an empty one, so both coordinates are missing and the
    // point is none.
    const QJsonObject object = value.toObject();
    const std::optional<double> x = coordinate(object.value(WhiteboardProtocol::Key::x));
    const std::optional<double> y = coordinate(object.value(WhiteboardProtocol::Key::y));
    if (!x || !y)
        return std::nullopt;
    return std::pair { *x, *y };
}

} // namespace WhiteboardFields
