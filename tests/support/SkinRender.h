#pragma once

#include <QImage>
#include <QStyle>

class QWidget;

// Draws a skinned widget through a style onto a transparent image (device pixel ratio 1)
// in a state given by option flags, so tests force hover, press, selection, focus and
// disabled without a mouse.
namespace SkinRender {

QImage render(QStyle& style, QWidget& widget, QStyle::State state, QSize size);
// A real widget as it paints itself in its own state, children included, onto a
// transparent image without any window background.
QImage grab(QWidget& widget);
// The pixel as unpremultiplied ARGB.
QRgb pixel(const QImage& image, int x, int y);
// True when every channel, alpha included, is within `tolerance` of `expected`.
bool near(QRgb actual, QRgb expected, int tolerance = 2);
// The colour of a source-over of `top` at opacity `alpha` onto an opaque `bottom`.
QRgb over(QRgb bottom, QRgb top, qreal alpha);

} // namespace SkinRender
