/*
 * Draws the icons of the video widgets in code. Each function starts from a transparent square of
 * the requested side and places its strokes mostly at fractions of that side, so one drawing
 * serves several sizes. Nothing is cached: each call paints a new pixmap.
 */
#include "components/Video/VideoPictures.h"

#include "components/Video/VideoStyle.h"

#include <QPainter>

namespace {

// A new pixmap has undefined contents, so it must be filled before anything is painted on it.
QPixmap blank(int side)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    return picture;
}

QPen pen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A chevron pointing up (up true) or down.
QPixmap chevron(int side, bool up)
{
    QPixmap picture = blank(side);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    painter.drawEllipse(picture.rect());
    painter.setPen(pen(Qt::white, side / 10.0));
    const double s = side;
    // y grows downwards, so a tip above the base has the smaller value: at side 28 the upward
    // chevron has its tip at 9.8 and its base at 16.8.
    const double tip = up ? s * 0.35 : s * 0.65;
    const double base = up ? s * 0.6 : s * 0.4;
    painter.drawPolyline(QPolygonF { { s * 0.3, base }, { s * 0.5, tip }, { s * 0.7, base } });
    return picture;
}

} // namespace

namespace VideoPictures {

QPixmap camera(int side)
{
    QPixmap picture = blank(side);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen(VideoStyle::placeholderIcon, side / 20.0));
    painter.setBrush(Qt::NoBrush);
    const double s = side;
    painter.drawRoundedRect(QRectF(s * 0.1, s * 0.3, s * 0.55, s * 0.4), s * 0.06, s * 0.06);
    // The lens starts at 0.65, exactly where the body ends (0.1 + 0.55), so the two outlines
    // touch.
    painter.drawPolygon(QPolygonF { { s * 0.65, s * 0.45 }, { s * 0.9, s * 0.32 },
        { s * 0.9, s * 0.68 }, { s * 0.65, s * 0.55 } });
    return picture;
}

QPixmap close(int side)
{
    QPixmap picture = blank(side);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 140));
    painter.drawEllipse(picture.rect());
    painter.setPen(pen(Qt::white, side / 10.0));
    // At side 28 the cross runs from 8.96 to 19.04, inside the dark disc.
    const double a = side * 0.32;
    const double b = side * 0.68;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(a, b), QPointF(b, a));
    return picture;
}

QPixmap minimise(int side)
{
    QPixmap picture = blank(side);
    QPainter painter(&picture);
    painter.setPen(pen(QColor(0x40, 0x40, 0x40), side / 10.0));
    painter.drawLine(QPointF(side * 0.28, side * 0.62), QPointF(side * 0.72, side * 0.62));
    return picture;
}

QPixmap grid(int side)
{
    QPixmap picture = blank(side);
    QPainter painter(&picture);
    painter.setPen(pen(Qt::white, 1.5));
    // The 2 pixel margin round each square does not scale: side 28 gives cells of 9.33 and squares
    // of 5.33, while at side 12 the squares shrink to nothing.
    const double cell = side / 3.0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            painter.drawRect(QRectF(column * cell + 2, row * cell + 2, cell - 4, cell - 4));
    }
    return picture;
}

// Showing the students points down, towards the strip that opens below the button; hide() points
// up.
QPixmap show(int side)
{
    return chevron(side, false);
}

QPixmap hide(int side)
{
    return chevron(side, true);
}

} // namespace VideoPictures
