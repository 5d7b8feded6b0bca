#include "util/TimeTransform.h"

#include <QJsonValue>
#include <QTimeZone>

#include <cmath>

namespace {
// About 285,000 years each way: every date QDateTime can write with a four-digit year
// and far beyond, and no overflow in the conversion to whole milliseconds.
constexpr double largestSeconds = 9e12;
} // namespace

TimeTransform& TimeTransform::getInstance()
{
    static TimeTransform instance;
    return instance;
}

QString TimeTransform::transDate(double seconds)
{
    if (!std::isfinite(seconds) || std::abs(seconds) > largestSeconds) {
        m_date = QDateTime();
        return QString();
    }
    m_date = QDateTime::fromMSecsSinceEpoch(
        qint64(std::floor(seconds * 1000)), QTimeZone::systemTimeZone());
    return m_date.toString(QStringLiteral("yyyy/MM/dd"));
}

double TimeTransform::seconds(const QJsonValue& datetime)
{
    if (datetime.isDouble())
        return std::trunc(datetime.toDouble()) / 1000;
    const QString text = datetime.toString();
    qsizetype digits = 0;
    while (digits < text.size() && digits < 18 && text.at(digits).isDigit()
        && text.at(digits).unicode() < 128)
        ++digits;
    return digits ? text.left(digits).toDouble() / 1000 : 0.0;
}
