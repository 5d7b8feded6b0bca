/*
 * Keeps the slider's look as one constant set of values and paints each part from it into a box
 * the caller gives. The caller decides the boxes, the thumb's state and the highlight's colour.
 * The painters set the pen and brush they need and do not put the old ones back, and none of them
 * applies disabledOpacity.
 */
#include "skins/HSlider/HSliderSkin.h"

#include <QLinearGradient>
#include <QPainter>

const HSliderSkin& HSliderSkin::standard()
{
    static const HSliderSkin skin {
        .minimumHeight = 12,
        .thumbWidth = 12,
        .thumbHeight = 12,
        .trackHeight = 4,
        .disabledOpacity = 0.5,
        .trackBorder = QColor(0x93, 0x93, 0x93),
        .trackFill = QColor(0xE0, 0xE0, 0xE0),
        .highlightBorder = QColor(0, 0, 0, 40),
        .thumbUp = { QColor(0xFF, 0xFF, 0xFF), QColor(0xD8, 0xD8, 0xD8), QColor(255, 255, 255, 217),
            QColor(0xFF, 0xFF, 0xFF), 0.0 },
        .thumbOver = { QColor(0xE5, 0xE5, 0xE5), QColor(0x7D, 0x7D, 0x7D), QColor(255, 255, 255, 0),
            QColor(0xFF, 0xFF, 0xFF), 0.22 },
        .thumbDown = { QColor(0x99, 0x99, 0x99), QColor(0x55, 0x55, 0x55), QColor(255, 255, 255, 0),
            QColor(0x93, 0x93, 0x93), 0.22 },
        .thumbBorder = QColor(0x5C, 0x5C, 0x5C),
        .tipMinimumWidth = 40,
        .tipMinimumHeight = 24,
        .tipOffsetY = -34,
        .tipFill = QColor(0x33, 0x33, 0x33, 230),
        .tipText = QColor(0xFF, 0xFF, 0xFF),
    };
    return skin;
}

// Disabled shares the look of up; only the caller's opacity can set them apart.
const HSliderSkin::ThumbLook& HSliderSkin::thumb(ThumbState state) const
{
    switch (state) {
    case ThumbState::Over:
        return thumbOver;
    case ThumbState::Down:
        return thumbDown;
    case ThumbState::Up:
    case ThumbState::Disabled:
        break;
    }
    return thumbUp;
}

void HSliderSkin::paintTrack(QPainter& painter, const QRectF& box) const
{
    painter.setPen(trackBorder);
    painter.setBrush(trackFill);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and
    // inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void HSliderSkin::paintHighlight(QPainter& painter, const QRectF& box, QColor colour) const
{
    painter.setPen(highlightBorder);
    painter.setBrush(colour);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void HSliderSkin::paintThumb(QPainter& painter, const QRectF& box, ThumbState state) const
{
    const ThumbLook& look = thumb(state);
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    // Top left to bottom left makes the gradient run straight down.
    QLinearGradient fill(inner.topLeft(), inner.bottomLeft());
    fill.setColorAt(0, look.gradientTop);
    fill.setColorAt(1, look.gradientBottom);
    painter.setPen(thumbBorder);
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, 2, 2);
    QLinearGradient gloss(inner.topLeft(), inner.center());
    gloss.setColorAt(0, look.gloss);
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    // Covers the upper half inside the border: a box 12 high gives an inner height of 11 and a
    // gloss 4.5 high.
    painter.drawRoundedRect(inner.adjusted(1, 1, -1, -inner.height() / 2), 1, 1);
    // Up and disabled have an overlay of 0 and skip this step.
    if (look.overlayOpacity > 0) {
        // Multiplies the opacity already set instead of replacing it: at 0.5 an overlay of 0.22 is
        // drawn at 0.11.
        painter.setOpacity(painter.opacity() * look.overlayOpacity);
        painter.setBrush(look.overlay);
        painter.drawRoundedRect(inner, 2, 2);
    }
}

void HSliderSkin::paintTip(QPainter& painter, const QRectF& box) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(tipFill);
    // Without a border there is no line to align, so the box is used as it is.
    painter.drawRoundedRect(box, 3, 3);
}
