#pragma once

#include "skins/HSlider/HSliderSkin.h"

#include <QWidget>

// The highlight bar of an HSlider: fills itself with its colour and lets presses through
// to the slider, which treats them as presses on the track.
class HSliderTrackHighLight : public QWidget {
    Q_OBJECT
public:
    HSliderTrackHighLight(const HSliderSkin& skin, QWidget* parent);

    QColor highlightColor() const { return m_colour; }
    void setHighlightColor(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const HSliderSkin& m_skin;
    QColor m_colour = Qt::black;
};
