#include "skins/CalloutLayout.h"

#include "skins/CalloutMetrics.h"
#include "skins/CalloutSkin.h"
#include "skins/SkinInstance.h"
#include "skins/SkinValues.h"

#include <QWidget>

#include <algorithm>

namespace {

using Edge = SkinLayer::Edge;

// The arrow's middle along an edge of this length, kept where its base clears the
// rounded corners (the edge's middle when it is too short for that).
qreal arrowMiddle(const QWidget& host, qreal length, const CalloutMetrics& metrics)
{
    const qreal half = metrics.arrowWidth / 2.0;
    const qreal lowest = metrics.backgroundCornerRadius + half;
    // With radius 8 and an arrow 24 wide, the middle of an arrow on an edge of 100 may lie from 20
    // to 80.
    const qreal highest = length - metrics.backgroundCornerRadius - half;
    // std::clamp needs its bounds in order; at those sizes an edge shorter than 40 would break
    // that.
    if (lowest > highest)
        return length / 2;
    return std::clamp(SkinValues::number(host, "arrowPosition", length / 2), lowest, highest);
}

// What the arrow leaves of the host's box around it: insets that cut its area out.
QMarginsF arrowInsets(Edge edge, const QSizeF& box, qreal middle, const CalloutMetrics& metrics)
{
    // For the top edge of a 200 by 100 box, with middle 100 and an arrow 24 wide and 10 high, the
    // insets are 88, 0, 88 and 90, which leaves exactly 24 by 10.
    const qreal half = metrics.arrowWidth / 2.0;
    const qreal deep = metrics.arrowHeight;
    switch (edge) {
    case Edge::Top:
        return { middle - half, 0, box.width() - middle - half, box.height() - deep };
    case Edge::Bottom:
        return { middle - half, box.height() - deep, box.width() - middle - half, 0 };
    case Edge::Left:
        return { 0, middle - half, box.width() - deep, box.height() - middle - half };
    case Edge::Right:
        return { box.width() - deep, middle - half, 0, box.height() - middle - half };
    }
    return {};
}

// Puts the amount on the arrow's side alone; without an arrow all four sides stay 0.
QMarginsF sideInsets(std::optional<Edge> edge, qreal amount)
{
    QMarginsF insets;
    if (edge == Edge::Top)
        insets.setTop(amount);
    else if (edge == Edge::Bottom)
        insets.setBottom(amount);
    else if (edge == Edge::Left)
        insets.setLeft(amount);
    else if (edge == Edge::Right)
        insets.setRight(amount);
    return insets;
}

} // namespace

// The match is case-sensitive. An unset property reads as an empty string and so gives no edge.
std::optional<SkinLayer::Edge> CalloutLayout::arrowEdge(const QWidget& host)
{
    const QString direction = host.property("arrowDirection").toString();
    if (direction == QLatin1String("up"))
        return Edge::Top;
    if (direction == QLatin1String("down"))
        return Edge::Bottom;
    if (direction == QLatin1String("left"))
        return Edge::Left;
    if (direction == QLatin1String("right"))
        return Edge::Right;
    return std::nullopt;
}

QMargins CalloutLayout::contentMargins(const QWidget& host)
{
    const CalloutMetrics metrics = CalloutMetrics::forApplication();
    const int frame = metrics.frameThickness;
    return QMargins(frame, frame, frame, frame)
        + sideInsets(arrowEdge(host), metrics.arrowHeight).toMargins();
}

void CalloutLayout::polish(QWidget& host)
{
    if (host.isWindow())
        host.setAttribute(Qt::WA_TranslucentBackground);
    host.setContentsMargins(contentMargins(host));
}

void CalloutLayout::apply(SkinInstance& skin, const QWidget& host)
{
    const CalloutMetrics metrics = CalloutMetrics::forApplication();
    const std::optional<Edge> edge = arrowEdge(host);
    const QSizeF box = host.size();
    for (const Edge each : CalloutSkin::arrowEdges)
        skin.setHidden(CalloutSkin::arrowLayer(each), each != edge);
    if (edge) {
        const bool across = *edge == Edge::Top || *edge == Edge::Bottom;
        const qreal middle = arrowMiddle(host, across ? box.width() : box.height(), metrics);
        skin.setInsets(CalloutSkin::arrowLayer(*edge), arrowInsets(*edge, box, middle, metrics));
    }
    const QMarginsF frame = sideInsets(edge, metrics.arrowHeight);
    const qreal ring = metrics.frameThickness;
    const QMarginsF content = frame + QMarginsF(ring, ring, ring, ring);
    skin.setInsets("background", frame);
    skin.setInsets("contentBackground", content);
    skin.setInsets("contentBackgroundInset", content);
    const SkinPaint outer
        = SkinPaint::colour(SkinValues::colour(host, "backgroundColor", CalloutSkin::frameColour),
            SkinValues::number(host, "backgroundAlpha", 1));
    skin.setFill("background", outer);
    if (edge)
        skin.setFill(CalloutSkin::arrowLayer(*edge), outer);
    skin.setFill("contentBackground",
        SkinPaint::colour(
            SkinValues::colour(host, "contentBackgroundColor", CalloutSkin::contentColour),
            SkinValues::number(host, "contentBackgroundAlpha", 1)));
}
