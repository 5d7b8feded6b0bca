#pragma once

// The screen's density class: 120, 160, 240, 320, 480 or 640 dpi.
class DensityClass {
public:
    DensityClass() = delete;

    // The application's own density, fixed for its life: every size of the skins is
    // given at it, whatever the screen's class.
    static constexpr int applicationDPI = 160;

    // The override when one is set, else the class of the primary screen's logical dpi
    // (160 when there is no screen).
    static int current();
    // The class a density falls into: up to 140 dpi is 120, up to 200 is 160, up to 280
    // is 240, up to 400 is 320, up to 560 is 480, above that 640.
    static int classify(double dpi);
    // Fixes the class (tests, or a device that misreports its density); 0 lifts it.
    static void setOverride(int densityClass);
};
