#pragma once

#include <QWidget>

// The thumb part of an HSlider: the box in which the slider's skin draws its thumb, above
// the highlight bar so the bar ends under its centre. Presses go through to the slider,
// which drags it.
class HSliderThumb : public QWidget {
    Q_OBJECT
public:
    explicit HSliderThumb(QWidget* parent);
};
