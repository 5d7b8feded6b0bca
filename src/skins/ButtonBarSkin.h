#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// A button bar's skin: which segment skin each position wears, the segment's explicit
// size, and whether the bar places its segments' tool tips. It draws nothing itself.
struct ButtonBarSkin {
    struct Segment {
        QString skin;
        std::optional<int> width;
        std::optional<int> height;
        // A share of the bar's width, in per cent.
        std::optional<int> widthPercent;
    };
    QString name;
    Segment first;
    Segment middle;
    Segment last;
    bool placesToolTips = false;

    // A disabled bar shows at this opacity as a whole, over whatever its segments' skins
    // do in their disabled states.
    static constexpr qreal disabledOpacity = 0.5;

    // The bar skin of that name, or null.
    static const ButtonBarSkin* find(const QString& name);
    // The segment of item `index` of a bar of `count` items; one item is a first segment.
    const Segment& segment(int index, int count) const;
    // Where a segment's tool tip of that size goes, in global coordinates: at the
    // segment's left edge (moved by the width's whole thousands less one, 999), two thirds
    // of the tip's height below the segment's top.
    static QPointF toolTipPosition(const QWidget& segment, const QSize& tip);
};
