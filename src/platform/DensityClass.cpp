/*
 * Sorts a dpi value into a fixed class, unless a process-wide override is set.
 */
#include "platform/DensityClass.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
int& overridden()
{
    static int densityClass = 0;
    return densityClass;
}
} // namespace

int DensityClass::current()
{
    // Zero means no override, so it can never be forced as a class.
    if (overridden())
        return overridden();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? classify(screen->logicalDotsPerInch()) : 160;
}

int DensityClass::classify(double dpi)
{
    // Upper bounds are inclusive and tested in rising order: 140 gives 120, 141 gives 160.
    if (dpi <= 140)
        return 120;
    if (dpi <= 200)
        return 160;
    if (dpi <= 280)
        return 240;
    if (dpi <= 400)
        return 320;
    if (dpi <= 560)
        return 480;
    return 640;
}

void DensityClass::setOverride(int densityClass)
{
    overridden() = densityClass;
}
