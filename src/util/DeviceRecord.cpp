#include "DeviceRecord.h"

#include "util/JsonText.h"

#include <cmath>

namespace DeviceRecord {

bool notFalse(const QJsonObject& record, const QString& key)
{
    // A missing key gives an undefined value, which differs from false; so does the text "false".
    return record.value(key) != QJsonValue(false);
}

bool isTrue(const QJsonObject& record, const QString& key)
{
    return record.value(key) == QJsonValue(true);
}

int integer(const QJsonObject& record, const QString& key, int fallback)
{
    bool ok = false;
    // 2 and " 2 " both give 2; 2.5 becomes "2.5", which is no whole number, and gives the
    // fallback.
    const int value = JsonText::toText(record.value(key)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

double number(const QJsonObject& record, const QString& key, double fallback)
{
    bool ok = false;
    const double value = JsonText::toText(record.value(key)).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

QSize size(const QJsonObject& record, const QString& key)
{
    const QStringList parts = JsonText::toText(record.value(key)).split(u'x');
    // "640x480x2" gives three parts and is refused.
    if (parts.size() != 2)
        return {};
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts[0].toInt(&widthOk);
    const int height = parts[1].toInt(&heightOk);
    // Sizes far beyond any camera are refused rather than handed to an encoder.
    constexpr int largest = 8192;
    if (!widthOk || !heightOk || width <= 0 || height <= 0 || width > largest || height > largest)
        return {};
    return { width, height };
}

} // namespace DeviceRecord
