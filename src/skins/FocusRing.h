#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOption;
class QWidget;
struct SkinTable;

// The focus ring of a skinned control: a line of the host's `focusColor` along the edge of
// the skin's drawing, round where the drawing is round. It surrounds the skin's box, and
// the label too unless the skin's table leaves the label out of the focus indicator. A text
// input shows it while it has the focus; other controls while the focus came there by the
// keyboard, as a pressed button would otherwise wear it after every click.
namespace FocusRing {

// The toolkit's focus colour.
inline constexpr QRgb defaultColour = 0x70B2EE;
inline constexpr qreal width = 2;

bool shows(const QStyleOption& option, const QWidget& widget);
// `box` is where the skin drew, `label` where the control's label stands (may be empty).
void paint(QPainter& painter, const QRect& box, const QRect& label, const QWidget& widget,
    const SkinTable& table);

} // namespace FocusRing
