/*
 * Paints the pictures with QPainter and hands them out through a cache. picture() settles the
 * density and asks DensityPictures for the pixmap of that picture and density, passing a lambda
 * that calls paint(). There baseSize() is scaled to the density and the matching drawing function
 * runs. Those functions measure in fractions of the box's width, so one shape serves every size.
 */
#include "skins/PictureBook.h"

#include "skins/DensityPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The palette the pictures are drawn in.
const QColor figure(0x5b, 0x8d, 0xc9);
const QColor figureOwn(0x4c, 0xaf, 0x7a);
const QColor outline(0xa6, 0xb4, 0xc4);
const QColor handle(0x21, 0x78, 0xb9);
const QColor handleGlyph(0xff, 0xff, 0xff);

// The pictures not named here are painted at 160 whatever class is asked for.
bool perDensity(PictureBook::Picture picture)
{
    using P = PictureBook::Picture;
    return picture == P::User || picture == P::Empty || picture == P::SwitchOn
        || picture == P::SwitchOff;
}

// A head and shoulders filling the square.
void drawPerson(QPainter& painter, const QRectF& box, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    // The disc behind the figure is a paler shade of the same colour, so one argument sets both.
    painter.setBrush(colour.lighter(175));
    painter.drawEllipse(box);
    painter.setBrush(colour);
    const qreal w = box.width();
    painter.drawEllipse(QRectF(box.x() + w * 0.32, box.y() + w * 0.16, w * 0.36, w * 0.36));
    QPainterPath shoulders;
    shoulders.moveTo(box.x() + w * 0.16, box.y() + w * 0.86);
    // The control points lie at 0.52, but the curve rises only to 0.605 at its middle. The head
    // ends at 0.52, so a narrow gap stays between head and shoulders.
    shoulders.cubicTo(box.x() + w * 0.2, box.y() + w * 0.52, box.x() + w * 0.8, box.y() + w * 0.52,
        box.x() + w * 0.84, box.y() + w * 0.86);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
}

// An open, empty tray.
void drawEmpty(QPainter& painter, const QRectF& box)
{
    const qreal w = box.width();
    QPen pen(outline, w * 0.04);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath tray;
    tray.moveTo(box.x() + w * 0.12, box.y() + w * 0.55);
    tray.lineTo(box.x() + w * 0.28, box.y() + w * 0.3);
    tray.lineTo(box.x() + w * 0.72, box.y() + w * 0.3);
    tray.lineTo(box.x() + w * 0.88, box.y() + w * 0.55);
    tray.lineTo(box.x() + w * 0.88, box.y() + w * 0.78);
    tray.lineTo(box.x() + w * 0.12, box.y() + w * 0.78);
    tray.closeSubpath();
    painter.drawPath(tray);
    painter.drawLine(QPointF(box.x() + w * 0.12, box.y() + w * 0.55),
        QPointF(box.x() + w * 0.38, box.y() + w * 0.55));
    painter.drawLine(QPointF(box.x() + w * 0.62, box.y() + w * 0.55),
        QPointF(box.x() + w * 0.88, box.y() + w * 0.55));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise. Starting at 180 degrees
    // and sweeping 180 gives the lower half of the ellipse, whose ends at 0.38 and 0.62 meet the
    // two rim lines at height 0.55.
    painter.drawArc(
        QRectF(box.x() + w * 0.38, box.y() + w * 0.45, w * 0.24, w * 0.2), 180 * 16, 180 * 16);
}

// A rounded tab with a chevron: pointing right to collapse, left to expand.
void drawSwitch(QPainter& painter, const QRectF& box, bool pointsLeft)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(handle);
    painter.drawRoundedRect(box, box.width() * 0.3, box.width() * 0.3);
    QPen pen(handleGlyph, box.width() * 0.14);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF centre = box.center();
    // The chevron's ends lie at +dx and its tip at -dx, so a positive dx points it left. For a box
    // 16 wide, dx is 2.88 and dy 4.8.
    const qreal dx = box.width() * 0.18 * (pointsLeft ? 1 : -1);
    const qreal dy = box.width() * 0.3;
    const QPointF chevron[] = { { centre.x() + dx, centre.y() - dy },
        { centre.x() - dx, centre.y() }, { centre.x() + dx, centre.y() + dy } };
    painter.drawPolyline(chevron, 3);
}

QPixmap paint(PictureBook::Picture picture, int densityClass)
{
    using P = PictureBook::Picture;
    // Class 160 is the 1:1 scale: the 16 by 48 handle becomes 24 by 72 at 240.
    const QSize size = PictureBook::baseSize(picture) * densityClass / 160;
    QPixmap pixmap(size);
    // A new pixmap has undefined content, so it is cleared before the antialiased edges are
    // blended onto it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    switch (picture) {
    case P::User:
    case P::Avatar:
    case P::UserLeft:
        drawPerson(painter, box, figure);
        break;
    case P::UserRight:
        drawPerson(painter, box, figureOwn);
        break;
    case P::Empty:
        drawEmpty(painter, box);
        break;
    case P::SwitchOn:
        drawSwitch(painter, box, true);
        break;
    case P::SwitchOff:
        drawSwitch(painter, box, false);
        break;
    }
    return pixmap;
}

} // namespace

QSize PictureBook::baseSize(Picture picture)
{
    switch (picture) {
    case Picture::User:
        return { 32, 32 };
    case Picture::Empty:
        return { 96, 96 };
    case Picture::SwitchOn:
    case Picture::SwitchOff:
        return { 16, 48 };
    case Picture::Avatar:
        return { 40, 40 };
    case Picture::UserLeft:
    case Picture::UserRight:
        return { 36, 36 };
    }
    return {};
}

QPixmap PictureBook::picture(Picture picture, int densityClass)
{
    // The density is settled before the lookup so that requests painted alike share one cache
    // entry: an avatar asked for at 320 and at 480 is the same pixmap.
    const int density = perDensity(picture) ? DensityPictures::supportedClass(densityClass) : 160;
    return DensityPictures::cached(QStringLiteral("PictureBook"), int(picture), density,
        [=] { return paint(picture, density); });
}
