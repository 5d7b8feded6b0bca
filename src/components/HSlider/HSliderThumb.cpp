#include "components/HSlider/HSliderThumb.h"

#include <QPainter>

HSliderThumb::HSliderThumb(const HSliderSkin& skin, QWidget* parent)
    : QWidget(parent)
    , m_skin(skin)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HSliderThumb::setState(HSliderSkin::ThumbState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void HSliderThumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_skin.paintThumb(painter, rect(), m_state);
}
