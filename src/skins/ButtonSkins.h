#pragma once

#include "skins/SkinTable.h"

// The push-button skins: the layered family (WindowButton, ChatControlBarButton,
// controlBarButton), the titled pane's four buttons and the flat LoginButtonSkin.
namespace ButtonSkins {

QList<SkinTable> tables();

} // namespace ButtonSkins
