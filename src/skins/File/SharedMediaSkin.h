#pragma once

#include <QColor>

// The look of the shared-media players and the web pop-up: the picture area behind a
// video, the accent of the position bars, the pop-up's page and header.
struct SharedMediaSkin {
    QColor pictureBackground;
    quint32 positionAccent;
    QColor popupBackground;
    QColor headerBackground;
    QColor headerText;
    int headerHeight;

    static const SharedMediaSkin& standard();
};
