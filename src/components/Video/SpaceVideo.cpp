/*
 * Paints an empty cell: outline, two diagonals and a centred camera picture that is drawn once, in
 * the constructor.
 */
#include "components/Video/SpaceVideo.h"

#include "components/Video/VideoPictures.h"
#include "components/Video/VideoStyle.h"

#include <QPainter>

SpaceVideo::SpaceVideo(QWidget* parent)
    : QWidget(parent)
    , m_camera(VideoPictures::camera(VideoStyle::iconSide))
{
}

// Painting follows every change of size, so the drawing always fits the cell.
void SpaceVideo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(VideoStyle::placeholderLine, 0));
    // An outline is drawn one pixel wider and higher than its rectangle, so a 100 by 80 cell needs
    // 99 by 79 to keep its right and bottom edges visible.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.bottomLeft(), box.topRight());
    painter.drawRect(box);
    painter.drawPixmap(
        (width() - VideoStyle::iconSide) / 2, (height() - VideoStyle::iconSide) / 2, m_camera);
}
