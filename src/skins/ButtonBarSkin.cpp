/*
 * Holds a fixed table of button bar skins, looks them up by name, picks the segment skin for a
 * button by its position, and computes where a tool tip goes.
 */
#include "skins/ButtonBarSkin.h"

#include <QList>
#include <QWidget>

namespace {

const QList<ButtonBarSkin>& bars()
{
    // Built on first use and kept until the program ends, so the pointers find returns stay valid.
    static const QList<ButtonBarSkin> all {
        { "WhiteboardButtonBarSkin", { "WhitebaordButtonBarFirstButtonSkin", 35, 35, {} },
            { "WhiteboardButtonBarMiddleButtonSkin", 35, 35, {} },
            { "WhiteboardButtonBarLastButtonSkin", 35, 35, {} }, true },
        { "NavButtonBarSkin", { "NavButtonBarFirstButtonSkin", {}, {}, {} },
            { "NavButtonBarMiddleButtonSkin", {}, {}, {} },
            { "NavButtonBarLastButtonSkin", {}, {}, {} }, true },
        { "DocButtonBarSkin", { "WhitebaordButtonBarFirstButtonSkin", {}, 30, {} },
            { "WhiteboardButtonBarMiddleButtonSkin", {}, 30, {} },
            { "WhiteboardButtonBarLastButtonSkin", {}, 30, {} }, false },
        { "TopButtonBarSkin", { "TopButtonBarFirstButtonSkin", {}, {}, 50 },
            { "TopButtonBarMiddleButtonSkin", {}, {}, {} },
            { "TopButtonBarLastButtonSkin", {}, {}, 50 }, false },
    };
    return all;
}

} // namespace

const ButtonBarSkin* ButtonBarSkin::find(const QString& name)
{
    for (const ButtonBarSkin& bar : bars()) {
        if (bar.name == name)
            return &bar;
    }
    // Names must match exactly, including case; callers have to handle null for an unknown one.
    return nullptr;
}

const ButtonBarSkin::Segment& ButtonBarSkin::segment(int index, int count) const
{
    // Tested before the last position, so the button of a one-button bar gets first. With three
    // buttons, 0, 1 and 2 give first, middle and last.
    if (index <= 0)
        return first;
    return index >= count - 1 ? last : middle;
}

QPointF ButtonBarSkin::toolTipPosition(const QWidget& segment, const QSize& tip)
{
    const int offset = segment.width() / 999;
    const QPoint global = segment.mapToGlobal(QPoint(offset, 0));
    // A tip 30 pixels high is placed 20 below the segment's top edge.
    return QPointF(global.x(), global.y() + tip.height() / 1.5);
}
