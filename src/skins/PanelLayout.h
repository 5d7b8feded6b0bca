#pragma once

class QWidget;
class SkinInstance;

// The layout steps of the panel skins (text inputs, titled windows, alerts, callouts,
// the application window), run at every layout pass with the host's styles.
namespace PanelLayout {

void apply(SkinInstance& skin, const QWidget& host);

// Text inputs and titled windows inset their background and content by the frame.
int frameInset(const QWidget& host);

} // namespace PanelLayout
