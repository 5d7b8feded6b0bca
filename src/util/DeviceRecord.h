#pragma once

#include <QJsonObject>
#include <QSize>

// Reading the settings records that creators hand to publishers and players: flags that
// count as set unless they are false, device indexes given as numbers or as text, and
// the capture size written as width, "x", height.
namespace DeviceRecord {

// A field that is absent or anything but false counts as true.
bool notFalse(const QJsonObject& record, const QString& key);
// true only when the field is true.
bool isTrue(const QJsonObject& record, const QString& key);
// A whole number given as a JSON number or as text; the fallback otherwise.
int integer(const QJsonObject& record, const QString& key, int fallback);
// A finite number given as a JSON number or as text; the fallback otherwise.
double number(const QJsonObject& record, const QString& key, double fallback);
// "640x480" as a size; empty when the text is not two positive whole numbers.
QSize size(const QJsonObject& record, const QString& key);

} // namespace DeviceRecord
