#pragma once

#include "skins/SkinInstance.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QRectF>

#include <functional>

class QPainter;

// The one painter of every skin: draws a skin's current drawing into a box, tinted by
// a chrome colour the way the toolkit tints (each channel moved by the colour's distance
// from the neutral 0xCCCCCC), leaving the skin's excluded layers as drawn. A layer's
// picture is tinted with its layer and clipped to its shape.
class SkinPainter {
public:
    SkinPainter(const SkinInstance& skin, QRgb chromeColor, QColor symbolColor);

    // The drawing at the state's opacity.
    void paint(QPainter& painter, const QRectF& box) const;
    // The drawing at full opacity, for a host that fades it together with its parts.
    void paintDrawing(QPainter& painter, const QRectF& box) const;
    // What `draw` paints inside `bounds`, faded as one picture, not shape by shape.
    static void fade(QPainter& painter, const QRect& bounds, qreal opacity,
        const std::function<void(QPainter&)>& draw);
    // The chrome tint of one colour; neutral chrome leaves every colour as it is.
    static QRgb tint(QRgb colour, QRgb chromeColor);

private:
    QColor colourOf(const SkinStop& stop, bool tinted) const;
    QImage pictureOf(const QString& name, bool tinted) const;
    QBrush brushOf(const SkinPaint& paint, const QRectF& area, bool tinted) const;

    const SkinInstance& m_skin;
    QRgb m_chrome;
    QColor m_symbol;
};
