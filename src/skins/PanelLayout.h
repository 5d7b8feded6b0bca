#pragma once

#include <QMargins>

class QWidget;
class SkinInstance;

// The layout steps of the panel skins (text inputs, titled windows, alerts, callouts,
// the application window), run at every layout pass with the host's styles.
namespace PanelLayout {

void apply(SkinInstance& skin, const QWidget& host);

// Text inputs and titled windows inset their background and content by the frame.
int frameInset(const QWidget& host);
// What a titled window keeps free at its right and bottom for its shadow: the inactive
// shadow's distance, or nothing when the window shows no shadow.
int shadowRoom(const QWidget& host);
// Where a titled window's content lies inside it: within its frame and its shadow's room,
// the same whether the window is active or not.
QMargins bodyMargins(const QWidget& host);

} // namespace PanelLayout
