#include "components/HSlider/HSliderTrackHighLight.h"

#include <QPainter>

HSliderTrackHighLight::HSliderTrackHighLight(const HSliderSkin& skin, QWidget* parent)
    : QWidget(parent)
    , m_skin(skin)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HSliderTrackHighLight::setHighlightColor(QColor colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void HSliderTrackHighLight::paintEvent(QPaintEvent*)
{
    if (width() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_skin.paintHighlight(painter, rect(), m_colour);
}
