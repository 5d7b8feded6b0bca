#pragma once

#include <QRgb>
#include <QVariant>

class QWidget;

// A skinned widget's style values: its property of that name, else the skin's default.
namespace SkinValues {

qreal number(const QWidget& widget, const char* name, qreal fallback);
bool flag(const QWidget& widget, const char* name, bool fallback);
QRgb colour(const QWidget& widget, const char* name, QRgb fallback);
QVariant value(const QWidget& widget, const char* name);

} // namespace SkinValues
