/*
 * Paints the file and media pictures from shapes in code. picture() first settles the density
 * class and then asks the shared cache, which calls paint() only when it has no such picture.
 * paint() makes a transparent pixmap, maps the unit square onto it and hands the painter to one
 * draw function. Those functions set their own pens and brushes, and later shapes cover earlier
 * ones, so the order of their steps matters.
 */
#include "skins/File/FilePictures.h"

#include "skins/DensityPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using Picture = FilePictures::Picture;

// The palette the pictures are drawn in.
const QColor paper(0xff, 0xff, 0xff);
const QColor sheetEdge(0x8a, 0x9b, 0xb0);
const QColor accent(0x2f, 0x6d, 0xb5);
const QColor accentGlyph(0xff, 0xff, 0xff);
// Outlines the empty folder and, darkened, backs the close button.
const QColor calm(0xa6, 0xb4, 0xc4);
const QColor warning(0xc8, 0x4b, 0x3c);
const QColor disc(0x33, 0x3a, 0x45);
const QColor discGroove(0x55, 0x5e, 0x6b);

// Drawings are given in a 0..1 square that the painter's transform maps onto the picture.
QPen strokePen(const QColor& colour, qreal width)
{
    // The width is a share of the picture too, as the transform scales the pen: 0.05 is 1.6 pixels
    // at 32.
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A sheet with its top-right corner folded over.
void drawFile(QPainter& painter)
{
    QPainterPath sheet;
    // The corner is cut by 0.22 both ways, from (0.6, 0.06) to (0.82, 0.28), and the fold below
    // uses the same two points.
    sheet.moveTo(0.2, 0.06);
    sheet.lineTo(0.6, 0.06);
    sheet.lineTo(0.82, 0.28);
    sheet.lineTo(0.82, 0.94);
    sheet.lineTo(0.2, 0.94);
    sheet.closeSubpath();
    painter.setPen(strokePen(sheetEdge, 0.05));
    painter.setBrush(paper);
    painter.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(0.6, 0.06);
    fold.lineTo(0.6, 0.28);
    fold.lineTo(0.82, 0.28);
    // A fill would close the fold along the diagonal and cover the inner half of the sheet's edge
    // there.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fold);
    painter.setPen(strokePen(accent, 0.05));
    for (const qreal y : { 0.48, 0.62, 0.76 })
        painter.drawLine(QPointF(0.32, y), QPointF(0.7, y));
}

// A round button with a triangle pointing right.
void drawPlay(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(QRectF(0.04, 0.04, 0.92, 0.92));
    // The triangle's centre of gravity is at about 0.51, so it looks centred although its box is
    // centred on 0.57.
    const QPointF triangle[] = { { 0.4, 0.28 }, { 0.74, 0.5 }, { 0.4, 0.72 } };
    painter.setBrush(accentGlyph);
    painter.drawPolygon(triangle, 3);
}

// Leaves the painter without a pen, so a caller must set one before drawing lines.
void drawRoundedBack(QPainter& painter, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.04, 0.04, 0.92, 0.92), 0.2, 0.2);
}

void drawAdd(QPainter& painter)
{
    drawRoundedBack(painter, accent);
    painter.setPen(strokePen(accentGlyph, 0.12));
    // The round caps add half the pen's width, 0.06, at each end: the bar reaches from 0.2 to 0.8.
    painter.drawLine(QPointF(0.5, 0.26), QPointF(0.5, 0.74));
    painter.drawLine(QPointF(0.26, 0.5), QPointF(0.74, 0.5));
}

// Three quarters of a circle ending in an arrow head.
void drawRefresh(QPainter& painter)
{
    drawRoundedBack(painter, accent);
    painter.setPen(strokePen(accentGlyph, 0.1));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring(0.26, 0.26, 0.48, 0.48);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This one starts
    // at the top and runs 270 degrees round to the right, leaving the top right quarter open.
    painter.drawArc(ring, 90 * 16, 270 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accentGlyph);
    // Sits on the arc's start at (0.5, 0.26) and points into the open quarter.
    const QPointF head[] = { { 0.5, 0.1 }, { 0.68, 0.26 }, { 0.5, 0.42 } };
    painter.drawPolygon(head, 3);
}

void drawCross(QPainter& painter, const QColor& back)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    painter.drawEllipse(QRectF(0.04, 0.04, 0.92, 0.92));
    painter.setPen(strokePen(accentGlyph, 0.12));
    painter.drawLine(QPointF(0.32, 0.32), QPointF(0.68, 0.68));
    painter.drawLine(QPointF(0.68, 0.32), QPointF(0.32, 0.68));
}

// A pencil lying from bottom left to top right.
void drawModify(QPainter& painter)
{
    QPainterPath body;
    body.moveTo(0.7, 0.1);
    body.lineTo(0.9, 0.3);
    body.lineTo(0.36, 0.84);
    body.lineTo(0.16, 0.64);
    body.closeSubpath();
    painter.setPen(strokePen(sheetEdge, 0.04));
    painter.setBrush(accent);
    painter.drawPath(body);
    QPainterPath tip;
    // Shares its first two points with the body's lower end, so body and tip meet without a gap;
    // the body's pen is still in use.
    tip.moveTo(0.16, 0.64);
    tip.lineTo(0.36, 0.84);
    tip.lineTo(0.08, 0.92);
    tip.closeSubpath();
    painter.setBrush(paper);
    painter.drawPath(tip);
}

// A bin with a lid.
void drawDelete(QPainter& painter)
{
    painter.setPen(strokePen(warning, 0.07));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(0.14, 0.24), QPointF(0.86, 0.24));
    painter.drawLine(QPointF(0.4, 0.12), QPointF(0.6, 0.12));
    // Left open at the top, where the lid's line stands just above it.
    QPainterPath bin;
    bin.moveTo(0.22, 0.3);
    bin.lineTo(0.28, 0.9);
    bin.lineTo(0.72, 0.9);
    bin.lineTo(0.78, 0.3);
    painter.drawPath(bin);
    for (const qreal x : { 0.4, 0.6 })
        painter.drawLine(QPointF(x, 0.42), QPointF(x, 0.78));
}

// A folder standing open, with nothing inside.
void drawEmpty(QPainter& painter)
{
    painter.setPen(strokePen(calm, 0.035));
    painter.setBrush(Qt::NoBrush);
    QPainterPath back;
    back.moveTo(0.1, 0.76);
    back.lineTo(0.1, 0.26);
    back.lineTo(0.36, 0.26);
    back.lineTo(0.42, 0.34);
    back.lineTo(0.86, 0.34);
    // Ends on the front's top edge, y 0.46, so the two outlines join.
    back.lineTo(0.86, 0.46);
    painter.drawPath(back);
    QPainterPath front;
    front.moveTo(0.1, 0.76);
    front.lineTo(0.22, 0.46);
    front.lineTo(0.94, 0.46);
    front.lineTo(0.82, 0.76);
    front.closeSubpath();
    // The front needs a fill of its own, as the brush was off for the back.
    painter.setBrush(paper);
    painter.drawPath(front);
    // Qt measures dashes in pen widths, so the pattern scales with the picture.
    QPen dashes = strokePen(calm, 0.025);
    dashes.setStyle(Qt::DashLine);
    painter.setPen(dashes);
    painter.drawLine(QPointF(0.34, 0.61), QPointF(0.72, 0.61));
}

// A record with its grooves and a note in front of it.
void drawPlayMusic(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(0.04, 0.04, 0.92, 0.92));
    painter.setPen(strokePen(discGroove, 0.015));
    painter.setBrush(Qt::NoBrush);
    // An inset of 0.12 gives a ring 0.76 across; the innermost is 0.44 across and stays clear of
    // the label, which is 0.28.
    for (const qreal inset : { 0.12, 0.2, 0.28 })
        painter.drawEllipse(QRectF(inset, inset, 1 - 2 * inset, 1 - 2 * inset));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(QRectF(0.36, 0.36, 0.28, 0.28));
    // The hole is painted in the disc's colour, not cut out.
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(0.47, 0.47, 0.06, 0.06));

    painter.setBrush(accentGlyph);
    painter.drawEllipse(QRectF(0.6, 0.7, 0.14, 0.1));
    painter.setPen(strokePen(accentGlyph, 0.035));
    // The stem stands at 0.73, just inside the note head's right end at 0.74, so the two touch.
    painter.drawLine(QPointF(0.73, 0.75), QPointF(0.73, 0.5));
    painter.drawLine(QPointF(0.73, 0.5), QPointF(0.84, 0.56));
}

QPixmap paint(Picture picture, int densityClass)
{
    // Multiplying first matters: 20 * 240 / 160 is 30, while 240 / 160 alone would be cut to 1 in
    // whole numbers.
    const QSize size = FilePictures::baseSize(picture) * densityClass / 160;
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width(), size.height());
    switch (picture) {
    case Picture::Empty:
        drawEmpty(painter);
        break;
    case Picture::File:
        drawFile(painter);
        break;
    case Picture::Play:
        drawPlay(painter);
        break;
    case Picture::Add:
        drawAdd(painter);
        break;
    case Picture::Refresh:
        drawRefresh(painter);
        break;
    case Picture::Close:
        // Darkened by a factor of 1.3, which gives the white cross more contrast.
        drawCross(painter, calm.darker(130));
        break;
    case Picture::Modify:
        drawModify(painter);
        break;
    case Picture::Delete:
        drawDelete(painter);
        break;
    case Picture::PlayMusic:
        drawPlayMusic(painter);
        break;
    }
    return pixmap;
}

} // namespace

// A new picture needs a case here and in paint(); without one here its size is the invalid QSize
// returned at the end.
QSize FilePictures::baseSize(Picture picture)
{
    switch (picture) {
    case Picture::Empty:
        return { 96, 96 };
    case Picture::File:
        return { 32, 32 };
    case Picture::Play:
    case Picture::Add:
    case Picture::Refresh:
    case Picture::Close:
        return { 24, 24 };
    case Picture::Modify:
    case Picture::Delete:
        return { 20, 20 };
    case Picture::PlayMusic:
        return { 120, 120 };
    }
    return {};
}

QPixmap FilePictures::picture(Picture picture, int densityClass)
{
    // Settled before the key is made, so a class such as 200 shares the 160 entry.
    const int version = DensityPictures::supportedClass(densityClass);
    return DensityPictures::cached(QStringLiteral("FilePictures"), int(picture), version,
        [=] { return paint(picture, version); });
}
