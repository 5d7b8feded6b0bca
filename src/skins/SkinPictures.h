#pragma once

#include <QImage>
#include <QString>

// The pictures the skin tables name, drawn by the client itself at 160 dpi: the title
// bar's sheen "titlebar" and its texture "titlebarbg" (both as tall as the title bar,
// alike across their width so that they stretch sideways unchanged), the buttons'
// gloss "Button_fill" that the callout lays over its content, and the titled pane's
// button icons "Buttonminimize", "Buttonmaximize", "Buttonrestore" and "Buttonclose".
class SkinPictures {
public:
    SkinPictures() = delete;

    // The picture of that name, or a null image for a name no skin draws.
    static QImage find(const QString& name);
};
