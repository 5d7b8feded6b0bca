/*
 * Turns the layers of a SkinInstance into QPainter calls, bottom layer first. For each layer it
 * works out an area inside the box, builds the shape in that area, then lays down fill, picture
 * and stroke in that order, with the chrome tint worked into the colours beforehand. paint wraps
 * paintDrawing in fade, so a translucent skin is composed at full strength and blended once.
 */
#include "skins/SkinPainter.h"

#include "skins/SkinPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kNeutralChannel = 0xCC;

QPainterPath roundedPath(const QRectF& r, const std::array<QSizeF, 4>& c)
{
    // A radius stops at half the side, so opposite corners meet but never cross: on a rectangle 10
    // wide, a radius of 8 becomes 5. Width and height are limited apart, which can leave an
    // elliptical corner.
    auto clampRadii = [&](QSizeF s) {
        return QSizeF(qMin(s.width(), r.width() / 2), qMin(s.height(), r.height() / 2));
    };
    const QSizeF tl = clampRadii(c[SkinLayer::TopLeft]);
    const QSizeF tr = clampRadii(c[SkinLayer::TopRight]);
    const QSizeF br = clampRadii(c[SkinLayer::BottomRight]);
    const QSizeF bl = clampRadii(c[SkinLayer::BottomLeft]);
    QPainterPath path;
    path.moveTo(r.left() + tl.width(), r.top());
    path.lineTo(r.right() - tr.width(), r.top());
    // Qt counts arc angles anticlockwise from three o'clock, so starting at 90 with a sweep of -90
    // runs clockwise from the top to the right side. Every line and arc here goes round clockwise;
    // one turned the other way would make the outline cross itself.
    path.arcTo(
        QRectF(r.right() - 2 * tr.width(), r.top(), 2 * tr.width(), 2 * tr.height()), 90, -90);
    path.lineTo(r.right(), r.bottom() - br.height());
    path.arcTo(QRectF(r.right() - 2 * br.width(), r.bottom() - 2 * br.height(), 2 * br.width(),
                   2 * br.height()),
        0, -90);
    path.lineTo(r.left() + bl.width(), r.bottom());
    path.arcTo(
        QRectF(r.left(), r.bottom() - 2 * bl.height(), 2 * bl.width(), 2 * bl.height()), 270, -90);
    path.lineTo(r.left(), r.top() + tl.height());
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl.width(), 2 * tl.height()), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath arrowPath(SkinLayer::Edge tipEdge, const QRectF& r)
{
    using Edge = SkinLayer::Edge;
    const QPointF centre = r.center();
    QPolygonF triangle;
    switch (tipEdge) {
    case Edge::Top:
        triangle = { QPointF(centre.x(), r.top()), r.bottomRight(), r.bottomLeft() };
        break;
    case Edge::Bottom:
        triangle = { QPointF(centre.x(), r.bottom()), r.topLeft(), r.topRight() };
        break;
    case Edge::Left:
        triangle = { QPointF(r.left(), centre.y()), r.topRight(), r.bottomRight() };
        break;
    case Edge::Right:
        triangle = { QPointF(r.right(), centre.y()), r.bottomLeft(), r.topLeft() };
        break;
    }
    QPainterPath path;
    path.addPolygon(triangle);
    path.closeSubpath();
    return path;
}

QRectF layerArea(const SkinLayer& layer, const QRectF& box)
{
    QRectF area = box.marginsRemoved(layer.insets);
    if (layer.height > 0)
        area.setHeight(layer.height);
    // A box layer drops the area worked out above, height included, and starts from a square
    // centred vertically in the box; the insets then shrink that square. A size of 14 in a box 22
    // high starts 4 below the top.
    if (layer.boxSize > 0) {
        const qreal side = layer.boxSize;
        const qreal left = layer.boxAtRight ? box.right() - side : box.left();
        const qreal top = box.center().y() - side / 2;
        area = QRectF(left, top, side, side).marginsRemoved(layer.insets);
    }
    return area;
}

QPainterPath shapeOf(const SkinLayer& layer, const QRectF& area)
{
    QPainterPath path;
    switch (layer.shape) {
    case SkinLayer::Shape::Rect:
        return roundedPath(area, layer.corners);
    case SkinLayer::Shape::Ellipse:
        path.addEllipse(area);
        return path;
    case SkinLayer::Shape::Tick:
        path.moveTo(area.left(), area.top() + area.height() * 0.55);
        path.lineTo(area.left() + area.width() * 0.4, area.bottom());
        path.lineTo(area.right(), area.top());
        return path;
    case SkinLayer::Shape::Arrow:
        return arrowPath(layer.pointsTo, area);
    }
    return path;
}

} // namespace

SkinPainter::SkinPainter(const SkinInstance& skin, QRgb chromeColor, QColor symbolColor)
    : m_skin(skin)
    , m_chrome(chromeColor)
    , m_symbol(symbolColor)
{
}

QRgb SkinPainter::tint(QRgb colour, QRgb chromeColor)
{
    // The sum is held within a byte: a channel of 128 under chrome 255 gives 128 + 255 - 204 =
    // 179, while 240 would give 291 and stops at 255.
    auto channel
        = [](int value, int chrome) { return qBound(0, value + chrome - kNeutralChannel, 255); };
    return qRgb(channel(qRed(colour), qRed(chromeColor)),
        channel(qGreen(colour), qGreen(chromeColor)), channel(qBlue(colour), qBlue(chromeColor)));
}

QColor SkinPainter::colourOf(const SkinStop& stop, bool tinted) const
{
    QColor colour(tinted ? tint(stop.colour, m_chrome) : stop.colour);
    colour.setAlphaF(float(stop.alpha));
    return colour;
}

QImage SkinPainter::pictureOf(const QString& name, bool tinted) const
{
    QImage picture = SkinPictures::find(name);
    if (picture.isNull() || !tinted || (m_chrome & 0xFFFFFF) == 0xCCCCCC)
        return picture;
    // The tint must work on plain channels, not ones already multiplied by alpha. It also returns
    // an opaque colour, so each pixel's own alpha is put back below.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = (tint(row[x], m_chrome) & 0xFFFFFF) | (row[x] & 0xFF000000);
    }
    return picture;
}

QBrush SkinPainter::brushOf(const SkinPaint& paint, const QRectF& area, bool tinted) const
{
    if (paint.kind == SkinPaint::Kind::Solid)
        return colourOf(paint.solid, tinted);
    // Anything but a plain colour is taken as a gradient, so callers check for Kind::None first.
    // Stop positions run down the given area, not the whole skin.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    for (const SkinStop& stop : paint.stops)
        gradient.setColorAt(stop.position, colourOf(stop, tinted));
    return gradient;
}

void SkinPainter::paint(QPainter& painter, const QRectF& box) const
{
    // The aligned rectangle is the smallest whole-pixel one around the box, so fractional edges
    // are not cut off when fading.
    fade(painter, box.toAlignedRect(), m_skin.opacity(),
        [&](QPainter& picture) { paintDrawing(picture, box); });
}

void SkinPainter::fade(QPainter& painter, const QRect& bounds, qreal opacity,
    const std::function<void(QPainter&)>& draw)
{
    // Full opacity needs no picture in between. Below it, overlapping shapes faded one by one
    // would show through each other, so they are first joined in an image, which cuts off whatever
    // lies outside the bounds.
    if (opacity >= 1) {
        draw(painter);
        return;
    }
    if (bounds.isEmpty())
        return;
    QImage picture(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter layer(&picture);
        // Lets draw use the same coordinates in the picture as on the real painter.
        layer.translate(-bounds.topLeft());
        draw(layer);
    }
    painter.save();
    // Multiplied with the opacity already set, so a fade of 0.5 inside another 0.5 ends at 0.25.
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(bounds.topLeft(), picture);
    painter.restore();
}

void SkinPainter::paintDrawing(QPainter& painter, const QRectF& box) const
{
    const SkinTable& table = m_skin.table();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<SkinLayer> layers = m_skin.drawing();
    for (const SkinLayer& layer : layers) {
        const bool tinted = table.tinted && !table.tintExclusions.contains(layer.name);
        const QRectF area = layerArea(layer, box);
        const QPainterPath shape = shapeOf(layer, area);
        if (layer.fill.kind != SkinPaint::Kind::None) {
            QBrush brush = brushOf(layer.fill, area, tinted);
            // A symbol layer swaps its fill for the untinted symbol colour but keeps the opacity
            // of its plain fill; its stroke, further down, takes the symbol colour with that
            // colour's own alpha.
            if (table.symbolPaints.contains(layer.name)) {
                QColor symbol = m_symbol;
                symbol.setAlphaF(float(layer.fill.solid.alpha));
                brush = symbol;
            }
            painter.fillPath(shape, brush);
        }
        if (!layer.fill.picture.isEmpty()) {
            // Saved apart from the outer save, so this clip does not cut the stroke or the layers
            // above.
            painter.save();
            painter.setClipPath(shape, Qt::IntersectClip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(area, pictureOf(layer.fill.picture, tinted));
            painter.restore();
        }
        if (layer.stroke.kind != SkinPaint::Kind::None) {
            const qreal half = layer.strokeWidth / 2;
            // A pen straddles its path, so the path moves in by half the width to keep the outline
            // inside the area: with width 1, an area from 0 to 10 is stroked along 0.5 to 9.5.
            const QRectF line = area.adjusted(half, half, -half, -half);
            QBrush brush = brushOf(layer.stroke, line, tinted);
            if (table.symbolPaints.contains(layer.name))
                brush = m_symbol;
            QPen pen(brush, layer.strokeWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.strokePath(shapeOf(layer, line), pen);
        }
    }
    painter.restore();
}
