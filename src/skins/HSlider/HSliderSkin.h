#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The look of the horizontal slider with a track highlight, as data: the track, the
// highlight bar, the thumb in its four states and the value tip, with one painter per
// part. The highlight is not tinted: it shows the colour it is given.
struct HSliderSkin {
    enum class ThumbState { Up, Over, Down, Disabled };

    struct ThumbLook {
        QColor gradientTop;
        QColor gradientBottom;
        QColor gloss; // the third gradient entry
        QColor overlay;
        double overlayOpacity;
    };

    int minimumHeight;
    int thumbWidth;
    int thumbHeight;
    int trackHeight;
    double disabledOpacity;
    QColor trackBorder;
    QColor trackFill;
    QColor highlightBorder;
    ThumbLook thumbUp;
    ThumbLook thumbOver;
    ThumbLook thumbDown;
    QColor thumbBorder;
    int tipMinimumWidth;
    int tipMinimumHeight;
    int tipOffsetY; // the tip's top, relative to the slider's top
    QColor tipFill;
    QColor tipText;

    static const HSliderSkin& standard();

    const ThumbLook& thumb(ThumbState state) const;
    void paintTrack(QPainter& painter, const QRectF& box) const;
    void paintHighlight(QPainter& painter, const QRectF& box, QColor colour) const;
    void paintThumb(QPainter& painter, const QRectF& box, ThumbState state) const;
    void paintTip(QPainter& painter, const QRectF& box) const;
};
