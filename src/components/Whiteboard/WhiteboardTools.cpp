/*
 * Maps tool keys to labels, icons and new tool objects through one table, and converts between
 * keys and icon names. The lookups walk the table from the top and stop at the first row with the
 * key, so a new tool needs just one row there. The row order is also the order that keys()
 * reports. The icon name functions work on the text alone and do not check that a key is in the
 * table.
 */
#include "components/Whiteboard/WhiteboardTools.h"

#include "components/Whiteboard/Arrow.h"
#include "components/Whiteboard/Cycle.h"
#include "components/Whiteboard/Drag.h"
#include "components/Whiteboard/Eclipse.h"
#include "components/Whiteboard/Erase.h"
#include "components/Whiteboard/Gesture.h"
#include "components/Whiteboard/Line.h"
#include "components/Whiteboard/Rectang.h"
#include "components/Whiteboard/RectangClear.h"
#include "components/Whiteboard/StraightLine.h"
#include "components/Whiteboard/Text.h"
#include "components/Whiteboard/Upload.h"
#include "skins/WhiteboardIcons.h"

#include <functional>

namespace WhiteboardTools {

namespace {

const QString iconPrefix = QStringLiteral("assets_Whiteboard_");
const QString iconSuffix = QStringLiteral("_png");

using Glyph = WhiteboardIcons::Glyph;

struct Entry {
    QString key;
    QString label;
    Glyph glyph;
    // Creates a tool with new and hands it to the caller; empty for a key that has no tool object.
    std::function<IDraw*()> make;
};

const QList<Entry>& entries()
{
    // Built on the first call and kept until the program ends, so references to it and its rows
    // stay valid.
    static const QList<Entry> table {
        { gestureKey, QStringLiteral("手势"), Glyph::Gesture, [] { return new Gesture; } },
        { QStringLiteral("drag"), QStringLiteral("拖动"), Glyph::Drag, [] { return new Drag; } },
        { QStringLiteral("pencil"), QStringLiteral("画笔"), Glyph::Pencil,
            [] { return new Line; } },
        { QStringLiteral("line"), QStringLiteral("直线"), Glyph::Line,
            [] { return new StraightLine; } },
        { QStringLiteral("arrow"), QStringLiteral("箭头"), Glyph::Arrow, [] { return new Arrow; } },
        { QStringLiteral("juxing"), QStringLiteral("矩形"), Glyph::Rectangle,
            [] { return new Rectang; } },
        { QStringLiteral("yuan"), QStringLiteral("圆"), Glyph::Circle, [] { return new Cycle; } },
        { QStringLiteral("tuoyuan"), QStringLiteral("椭圆"), Glyph::Ellipse,
            [] { return new Eclipse; } },
        { QStringLiteral("text"), QStringLiteral("文字"), Glyph::Text, [] { return new Text; } },
        { QStringLiteral("img"), QStringLiteral("图片"), Glyph::Picture,
            [] { return new Upload; } },
        { QStringLiteral("eraser"), QStringLiteral("橡皮"), Glyph::Eraser,
            [] { return new Erase; } },
        { QStringLiteral("selecteraser"), QStringLiteral("框选擦"), Glyph::BoxEraser,
            [] { return new RectangClear; } },
        { clearKey, QStringLiteral("清空"), Glyph::Clear, nullptr },
    };
    return table;
}

} // namespace

const QStringList& keys()
{
    // Collected from the table once; later calls return the same list.
    static const QStringList list = [] {
        QStringList result;
        for (const Entry& entry : entries())
            result.append(entry.key);
        return result;
    }();
    return list;
}

QString label(const QString& key)
{
    for (const Entry& entry : entries()) {
        if (entry.key == key)
            return entry.label;
    }
    return {};
}

IDraw* make(const QString& key)
{
    for (const Entry& entry : entries()) {
        // The second test keeps the row for "clear" from being called: calling an empty
        // std::function throws.
        if (entry.key == key && entry.make)
            return entry.make();
    }
    return nullptr;
}

QString keyOfIcon(const QString& iconName)
{
    const qsizetype start = iconName.indexOf(iconPrefix);
    if (start < 0)
        return {};
    // For "assets_Whiteboard_drag_png" the prefix starts at 0, the key at 18 and the suffix at 22,
    // which leaves "drag". Text before the prefix is ignored, and a name without either mark gives
    // an empty string.
    const qsizetype from = start + iconPrefix.size();
    const qsizetype end = iconName.indexOf(iconSuffix, from);
    return end < 0 ? QString() : iconName.mid(from, end - from);
}

QIcon icon(const QString& key)
{
    for (const Entry& entry : entries()) {
        if (entry.key == key)
            return WhiteboardIcons::icon(entry.glyph);
    }
    return {};
}

QString iconOf(const QString& key)
{
    // The inverse of keyOfIcon() as long as the key itself does not contain the suffix.
    return iconPrefix + key + iconSuffix;
}

} // namespace WhiteboardTools
