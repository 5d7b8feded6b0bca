#pragma once

#include "skins/SkinTable.h"

// The skins of text inputs, titled windows, alerts, callouts and the application window.
namespace PanelSkins {

// The height of the title bar of a titled window or an alert.
inline constexpr qreal titleBarHeight = 30;

QList<SkinTable> tables();

} // namespace PanelSkins
