#pragma once

// The sizes of CustomCalloutSkin by the application's density classification.
struct CalloutMetrics {
    int backgroundCornerRadius;
    int frameThickness;
    int arrowWidth;
    int arrowHeight;
    int contentCornerRadius;

    static CalloutMetrics forDensity(int applicationDPI);
    // The row of the application's own density: the screen's density never changes it.
    static CalloutMetrics forApplication();
};
