#pragma once

#include <QColor>
#include <QWidget>

// The highlight part of an HSlider: the box in which the slider's skin draws the bar, in
// the colour of its "themeColor". It takes no focus and lets presses through to the
// slider, which treats them as presses on the track.
class HSliderTrackHighLight : public QWidget {
    Q_OBJECT
public:
    explicit HSliderTrackHighLight(QWidget* parent);

    QColor highlightColor() const;
    void setHighlightColor(quint32 rgb);
};
