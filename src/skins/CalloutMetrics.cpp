#include "skins/CalloutMetrics.h"

#include "platform/DensityClass.h"

CalloutMetrics CalloutMetrics::forDensity(int applicationDPI)
{
    switch (applicationDPI) {
    case 640:
        return { 32, 4, 156, 78, 20 };
    case 480:
        return { 24, 4, 104, 52, 14 };
    case 320:
        return { 16, 3, 78, 39, 10 };
    case 240:
        return { 12, 3, 39, 19, 7 };
    case 120:
        return { 6, 2, 24, 10, 4 };
    // Any value without a row, 160 included, ends here; nothing is interpolated.
    default:
        return { 8, 2, 24, 10, 5 };
    }
}

CalloutMetrics CalloutMetrics::forApplication()
{
    return forDensity(DensityClass::applicationDPI);
}
