#pragma once

#include <QMargins>
#include <QSize>

// The layout values of LoginButtonSkin, chosen once by the screen's density class.
struct LoginButtonMetrics {
    QSize defaultSize;
    int gap = 7;
    QMargins padding { 5, 5, 5, 5 };
    int borderSize = 0;
    unsigned layoutCornerEllipseSize = 3;

    static LoginButtonMetrics forDensity(int densityClass);
};
