/*
 * Computes the main window's rectangle for "left" or "right"; other texts give a null one.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {

QRect geometry(const QString& placement, const QRect& available, const QSize& preferred)
{
    const bool left = placement == QLatin1String("left");
    if (!left && placement != QLatin1String("right"))
        return {};
    const QSize size(std::min(preferred.width(), available.width() / 2),
        std::min(preferred.height(), available.height()));
    // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919, a window 960
    // wide starts at 1920 - 960 = 960.
    const int x = left ? available.left() : available.right() + 1 - size.width();
    return { QPoint(x, available.top()), size };
}

} // namespace WindowPlacement
