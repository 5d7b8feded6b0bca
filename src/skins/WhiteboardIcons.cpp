/*
 * Draws the whiteboard's tool glyphs in code and hands them out as pixmaps and icons. icon() asks
 * picture() for two sizes, picture() looks in the pixmap cache, and on a miss paint() scales a
 * painter to the 24 by 24 grid and calls the glyph's own function. These functions share that
 * painter and set the pens and brushes they need, so later shapes cover earlier ones. Coordinates
 * and pen widths are grid units, with y growing downwards.
 */
#include "skins/WhiteboardIcons.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>
#include <numbers>

namespace {

// The palette the glyphs are drawn in: a slate outline, the board's red pen and a
// yellow fill for what a tool paints.
const QColor ink(0x3a, 0x4a, 0x5c);
const QColor pen(0xd9, 0x3b, 0x33);
const QColor paper(0xf2, 0xc9, 0x4c);
const QColor sky(0x6f, 0xa8, 0xdc);

// Glyphs are laid out on a grid of 24 by 24 and scaled to the picture's side.
constexpr qreal kGrid = 24;

// The width scales with the glyph: 2 becomes 4 pixels at a side of 48. Round caps reach half the
// width past each end, so shapes near the edge need that much room.
QPen stroke(const QColor& colour, qreal width = 2)
{
    QPen line(colour, width);
    line.setCapStyle(Qt::RoundCap);
    line.setJoinStyle(Qt::RoundJoin);
    return line;
}

QPen dashedStroke()
{
    QPen line = stroke(ink, 1.5);
    // Dash lengths count in pen widths, so 2 at a width of 1.5 is 3 grid units. The round caps
    // then lengthen each dash by 0.75 at both ends and narrow the gaps to 1.5.
    line.setDashPattern({ 2, 2 });
    return line;
}

// Strokes an open head with the painter's current pen, which the caller sets first. The angle, in
// radians, is the way the arrow points; each barb runs back from the tip, 0.5 radians (about 29
// degrees) to either side.
void drawArrowHead(QPainter& painter, QPointF tip, qreal angle, qreal length)
{
    const qreal spread = 0.5;
    const QPointF barbs[] = {
        tip - QPointF(length * std::cos(angle - spread), length * std::sin(angle - spread)),
        tip,
        tip - QPointF(length * std::cos(angle + spread), length * std::sin(angle + spread)),
    };
    painter.drawPolyline(barbs, 3);
}

void drawGesture(QPainter& painter)
{
    painter.setPen(stroke(ink));
    painter.drawLine(QPointF(12, 3), QPointF(12, 21));
    painter.drawLine(QPointF(3, 12), QPointF(21, 12));
    // The angles 0, 90, 180 and 270 degrees put the tips at (21,12), (12,21), (3,12) and (12,3),
    // the ends of the two lines above.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const qreal angle = quarter * std::numbers::pi / 2;
        drawArrowHead(
            painter, QPointF(12 + 9 * std::cos(angle), 12 + 9 * std::sin(angle)), angle, 4);
    }
}

void drawDrag(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(dashedStroke());
    painter.drawRect(QRectF(11, 11, 10, 10));
    const QPointF pointer[]
        = { { 4, 3 }, { 4, 17 }, { 8, 13.5 }, { 11, 19 }, { 13, 18 }, { 10.5, 12.5 }, { 15, 12 } };
    painter.setPen(stroke(ink, 1.5));
    // The white fill hides the corner of the dashed square under the pointer, which is why the
    // square is drawn first.
    painter.setBrush(Qt::white);
    painter.drawPolygon(pointer, 7);
}

void drawPencil(QPainter& painter)
{
    painter.setPen(stroke(ink, 1.5));
    painter.setBrush(paper);
    const QPointF body[] = { { 16, 3 }, { 21, 8 }, { 8, 21 }, { 3, 21 }, { 3, 16 } };
    painter.drawPolygon(body, 5);
    // No outline here: the slanted edge from (3,16) to (8,21) lies inside the pencil, where a
    // stroke would show as an extra line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen);
    const QPointF tip[] = { { 3, 16 }, { 3, 21 }, { 8, 21 } };
    painter.drawPolygon(tip, 3);
    painter.setPen(stroke(ink, 1.5));
    // Runs parallel to the pencil's blunt end and marks off a band there.
    painter.drawLine(QPointF(13.5, 5.5), QPointF(18.5, 10.5));
}

void drawLine(QPainter& painter)
{
    painter.setPen(stroke(pen, 2.5));
    painter.drawLine(QPointF(5, 19), QPointF(19, 5));
    // The end dots come after the line so that they cover its round caps.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(5, 19), 2.5, 2.5);
    painter.drawEllipse(QPointF(19, 5), 2.5, 2.5);
}

void drawArrow(QPainter& painter)
{
    painter.setPen(stroke(pen, 2.5));
    painter.drawLine(QPointF(4, 20), QPointF(19, 5));
    // The shaft goes 15 right and 15 up; with y growing downwards that direction is minus 45
    // degrees.
    drawArrowHead(painter, QPointF(19, 5), -std::numbers::pi / 4, 8);
}

void drawRectangle(QPainter& painter)
{
    painter.setPen(stroke(pen, 2));
    painter.setBrush(paper);
    painter.drawRect(QRectF(3.5, 6, 17, 12));
}

void drawCircle(QPainter& painter)
{
    painter.setPen(stroke(pen, 2));
    painter.setBrush(paper);
    painter.drawEllipse(QPointF(12, 12), 8.5, 8.5);
}

void drawEllipse(QPainter& painter)
{
    painter.setPen(stroke(pen, 2));
    painter.setBrush(paper);
    painter.drawEllipse(QPointF(12, 12), 9.5, 6);
}

void drawText(QPainter& painter)
{
    painter.setPen(stroke(ink, 2.5));
    painter.drawLine(QPointF(5, 5), QPointF(19, 5));
    painter.drawLine(QPointF(12, 5), QPointF(12, 20));
    painter.setPen(stroke(ink, 1.5));
    painter.drawLine(QPointF(9, 20), QPointF(15, 20));
}

void drawPicture(QPainter& painter)
{
    painter.setPen(stroke(ink, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(3, 5, 18, 14), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    // The hills end at 17.5, clear of the frame, whose stroke reaches in to 18.25.
    const QPointF hills[] = { { 4.5, 17.5 }, { 10, 10 }, { 13.5, 14 }, { 16, 12 }, { 19.5, 17.5 } };
    painter.drawPolygon(hills, 5);
    painter.setBrush(paper);
    painter.drawEllipse(QPointF(16.5, 8.5), 1.8, 1.8);
}

// Draws the block around the origin, then places it with the painter's transform. The save and
// restore keep that transform, pen and brush from leaking into what the caller draws next. The
// scale must not be zero, as the pen width is divided by it.
void drawEraserBlock(QPainter& painter, const QPointF& at, qreal scale)
{
    painter.save();
    painter.translate(at);
    painter.scale(scale, scale);
    painter.rotate(-40);
    // Undoes the scaling of the outline: at 0.7 the pen is about 2.14 wide, which comes out as 1.5
    // again.
    painter.setPen(stroke(ink, 1.5 / scale));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(-8, -4.5, 16, 9), 1.5, 1.5);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(-8, -4.5, 6, 9), 1.5, 1.5);
    painter.restore();
}

void drawEraser(QPainter& painter)
{
    drawEraserBlock(painter, QPointF(12, 11), 1);
    painter.setPen(stroke(ink, 1.5));
    painter.drawLine(QPointF(5, 21), QPointF(19, 21));
}

void drawBoxEraser(QPainter& painter)
{
    painter.setPen(dashedStroke());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(2.5, 2.5, 14, 14));
    // Drawn last and smaller, so that it covers the lower right corner of the dashed box.
    drawEraserBlock(painter, QPointF(15.5, 15.5), 0.7);
}

void drawClear(QPainter& painter)
{
    painter.setPen(stroke(ink, 1.5));
    painter.setBrush(Qt::white);
    const QPointF bin[] = { { 6, 8 }, { 7.5, 21 }, { 16.5, 21 }, { 18, 8 } };
    painter.drawPolygon(bin, 4);
    painter.drawLine(QPointF(4, 6), QPointF(20, 6));
    painter.drawLine(QPointF(10, 6), QPointF(10.5, 3.5));
    painter.drawLine(QPointF(10.5, 3.5), QPointF(13.5, 3.5));
    painter.drawLine(QPointF(13.5, 3.5), QPointF(14, 6));
    painter.setPen(stroke(pen, 1.5));
    painter.drawLine(QPointF(10, 11), QPointF(10.5, 18));
    painter.drawLine(QPointF(14, 11), QPointF(13.5, 18));
}

void drawChevron(QPainter& painter, bool down)
{
    painter.setPen(stroke(ink, 2.5));
    // A larger y is lower, so pointing down means going from 9 to 15 at the middle and back to 9.
    const qreal from = down ? 9 : 15;
    const qreal to = down ? 15 : 9;
    const QPointF chevron[] = { { 6, from }, { 12, to }, { 18, from } };
    painter.drawPolyline(chevron, 3);
}

QPixmap paint(WhiteboardIcons::Glyph glyph, int side)
{
    using G = WhiteboardIcons::Glyph;
    QPixmap pixmap(side, side);
    // A new pixmap's contents are undefined, so it is cleared before the glyph is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // kGrid is a qreal, so the division keeps fractions: a side of 36 gives 1.5.
    painter.scale(side / kGrid, side / kGrid);
    // A value without a case draws nothing and leaves the picture transparent.
    switch (glyph) {
    case G::Gesture:
        drawGesture(painter);
        break;
    case G::Drag:
        drawDrag(painter);
        break;
    case G::Pencil:
        drawPencil(painter);
        break;
    case G::Line:
        drawLine(painter);
        break;
    case G::Arrow:
        drawArrow(painter);
        break;
    case G::Rectangle:
        drawRectangle(painter);
        break;
    case G::Circle:
        drawCircle(painter);
        break;
    case G::Ellipse:
        drawEllipse(painter);
        break;
    case G::Text:
        drawText(painter);
        break;
    case G::Picture:
        drawPicture(painter);
        break;
    case G::Eraser:
        drawEraser(painter);
        break;
    case G::BoxEraser:
        drawBoxEraser(painter);
        break;
    case G::Clear:
        drawClear(painter);
        break;
    case G::ShowTools:
        drawChevron(painter, true);
        break;
    case G::HideTools:
        drawChevron(painter, false);
        break;
    }
    return pixmap;
}

} // namespace

// The key holds both glyph and side, so each size is cached apart. A picture the cache has dropped
// is simply painted again, and the caller gets its pixmap whether or not the insert succeeds.
QPixmap WhiteboardIcons::picture(Glyph glyph, int side)
{
    // The application's pixmap cache, so that no picture outlives the application.
    const QString key = QStringLiteral("WhiteboardIcons/%1/%2").arg(int(glyph)).arg(side);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = paint(glyph, side);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QIcon WhiteboardIcons::icon(Glyph glyph)
{
    QIcon icon;
    icon.addPixmap(picture(glyph, side));
    // QIcon does not enlarge pixmaps beyond their size, so the double one serves high-density
    // screens and larger requests.
    icon.addPixmap(picture(glyph, 2 * side));
    return icon;
}
