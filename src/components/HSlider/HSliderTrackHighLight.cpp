/*
 * Keeps the highlight's colour in a dynamic property, not a field, so it can be read by name from
 * the widget.
 */
#include "components/HSlider/HSliderTrackHighLight.h"

namespace {

constexpr char kThemeColor[] = "themeColor";

} // namespace

HSliderTrackHighLight::HSliderTrackHighLight(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("trackHighLight"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor HSliderTrackHighLight::highlightColor() const
{
    // Before a colour is set the property converts to 0, which is black.
    return QColor::fromRgb(property(kThemeColor).toUInt());
}

void HSliderTrackHighLight::setHighlightColor(quint32 rgb)
{
    setProperty(kThemeColor, rgb & 0xFFFFFF);
}
