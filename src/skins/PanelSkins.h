#pragma once

#include "skins/SkinTable.h"

#include <QMargins>

// The skins of text inputs, titled windows, alerts, callouts and the application window.
namespace PanelSkins {

// The height of the title bar of a titled window or an alert.
inline constexpr qreal titleBarHeight = 30;
// How far an alert's shadow lies from its box.
inline constexpr int alertShadowDistance = 2;
// The room around an alert's message and buttons, inside its box and below its title bar.
inline constexpr int alertPadding = 16;
// Where an alert's content lies inside it: below its title bar, the padding on every side
// and, at the right and bottom, the room of its shadow.
inline constexpr QMargins alertMargins { alertPadding, int(titleBarHeight) + alertPadding,
    alertPadding + alertShadowDistance, alertPadding + alertShadowDistance };

QList<SkinTable> tables();

} // namespace PanelSkins
