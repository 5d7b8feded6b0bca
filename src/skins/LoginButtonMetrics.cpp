/*
 * Picks the button's default size by density class: 70 wide, and 30 high at 480 and 640, 26 at 240
 * and 320, and 32 for any other class.
 */
#include "skins/LoginButtonMetrics.h"

LoginButtonMetrics LoginButtonMetrics::forDensity(int densityClass)
{
    LoginButtonMetrics metrics;
    switch (densityClass) {
    case 640:
    case 480:
        metrics.defaultSize = QSize(70, 30);
        break;
    case 320:
    case 240:
        metrics.defaultSize = QSize(70, 26);
        break;
    default:
        metrics.defaultSize = QSize(70, 32);
        break;
    }
    return metrics;
}
