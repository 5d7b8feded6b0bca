/*
 * Turns the loosely typed values of a screen-sharing message into a status, a bounded box size and
 * a centred position.
 */
#include "classroom/SharedScreenRules.h"

#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

SharedScreenRules::Status SharedScreenRules::status(const QJsonValue& value)
{
    // A value that is no string gives empty text and so Other.
    const QString text = value.toString();
    if (text == QLatin1String("on"))
        return Status::On;
    if (text == QLatin1String("off"))
        return Status::Off;
    return Status::Other;
}

std::optional<int> SharedScreenRules::side(const QJsonValue& value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
    } else if (value.isString()) {
        const std::optional<qint64> leading = StrUtil::leadingInteger(value.toString());
        if (!leading)
            return std::nullopt;
        number = double(*leading);
    } else {
        return std::nullopt;
    }
    // Clamped while still a double, because converting an out-of-range double to int is undefined:
    // 800.9 gives 800, 0 gives 1 and 20000 gives 8192.
    return int(std::clamp(std::trunc(number), 1.0, double(largestSide)));
}

QSize SharedScreenRules::boxSize(const QJsonValue& width, const QJsonValue& height, QSize fallback)
{
    const auto within = [](int value) { return std::clamp(value, 1, largestSide); };
    return { within(side(width).value_or(fallback.width())),
        within(side(height).value_or(fallback.height())) };
}

QPoint SharedScreenRules::centre(QSize view, QSize box)
{
    // A view 1000 wide puts an 800 box at 100; a 1200 box would land at -100 and is held at 0.
    return { std::max(0, (view.width() - box.width()) / 2),
        std::max(0, (view.height() - box.height()) / 2) };
}
