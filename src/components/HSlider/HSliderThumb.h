#pragma once

#include "skins/HSlider/HSliderSkin.h"

#include <QWidget>

// The thumb of an HSlider, a child above the highlight bar so the bar ends under its
// centre; presses go through to the slider, which drags it.
class HSliderThumb : public QWidget {
    Q_OBJECT
public:
    HSliderThumb(const HSliderSkin& skin, QWidget* parent);

    HSliderSkin::ThumbState state() const { return m_state; }
    void setState(HSliderSkin::ThumbState state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const HSliderSkin& m_skin;
    HSliderSkin::ThumbState m_state = HSliderSkin::ThumbState::Up;
};
