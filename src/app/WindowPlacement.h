#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Where the main window opens, by the setting `window`: where the window system puts it
// ("system"), or on the left or right half of the screen, so that two participants
// started on one machine sit side by side rather than one on top of the other.
namespace WindowPlacement {

// The window's frame for the placement on a screen whose free area is `available`, no
// larger than `preferred`; an invalid rectangle for "system".
QRect geometry(const QString& placement, const QRect& available, const QSize& preferred);

} // namespace WindowPlacement
