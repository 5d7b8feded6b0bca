/*
 * Turns a widget's properties into numbers, flags and colours, with the caller's fallback where a
 * property is unset.
 */
#include "skins/SkinValues.h"

#include <QColor>
#include <QWidget>

QVariant SkinValues::value(const QWidget& widget, const char* name)
{
    return widget.property(name);
}

qreal SkinValues::number(const QWidget& widget, const char* name, qreal fallback)
{
    bool ok = false;
    // An unset property and one that does not read as a number both leave ok false.
    const qreal read = widget.property(name).toDouble(&ok);
    return ok ? read : fallback;
}

bool SkinValues::flag(const QWidget& widget, const char* name, bool fallback)
{
    const QVariant read = widget.property(name);
    return read.isValid() ? read.toBool() : fallback;
}

QRgb SkinValues::colour(const QWidget& widget, const char* name, QRgb fallback)
{
    const QVariant read = widget.property(name);
    if (!read.isValid())
        return fallback;
    // Integers skip QColor and are read as 0xRRGGBB; the mask drops the alpha byte, which rgb()
    // sets to 0xFF.
    if (read.canConvert<QColor>() && read.typeId() != QMetaType::UInt
        && read.typeId() != QMetaType::Int)
        return read.value<QColor>().rgb() & 0xFFFFFF;
    return read.toUInt() & 0xFFFFFF;
}
