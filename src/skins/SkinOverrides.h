/*
 * Builds the override rows of the skin tables, leaving the colour or the opacity empty where a row
 * does not set it.
 */
#pragma once

#include "skins/SkinState.h"

// Short spellings for the rows of the skin tables.
namespace SkinOverrides {

inline SkinOverride colour(int stop, QRgb value)
{
    return { SkinOverride::Target::Stop, stop, value, {} };
}
inline SkinOverride alpha(int stop, qreal value)
{
    return { SkinOverride::Target::Stop, stop, {}, value };
}
inline SkinOverride paint(int stop, QRgb value, qreal opacity)
{
    return { SkinOverride::Target::Stop, stop, value, opacity };
}
inline SkinOverride solidColour(int fill, QRgb value)
{
    return { SkinOverride::Target::Solid, fill, value, {} };
}
inline SkinOverride solidAlpha(int fill, qreal value)
{
    return { SkinOverride::Target::Solid, fill, {}, value };
}
inline SkinOverride solid(int fill, QRgb value, qreal opacity)
{
    return { SkinOverride::Target::Solid, fill, value, opacity };
}
// The same change on a pair of stops.
inline QList<SkinOverride> pair(SkinOverride first)
{
    SkinOverride second = first;
    // Only the number moves on, so pair(alpha(2, 0.5)) gives stops 2 and 3 the opacity 0.5.
    ++second.number;
    return { first, second };
}

// Keeps the order of the parts and any duplicates, so two rows for the same number both reach the
// list.
inline QList<SkinOverride> joined(std::initializer_list<QList<SkinOverride>> parts)
{
    QList<SkinOverride> all;
    for (const QList<SkinOverride>& part : parts)
        all.append(part);
    return all;
}

} // namespace SkinOverrides
