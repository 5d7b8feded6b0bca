#pragma once

#include <QIcon>
#include <QPixmap>

// The whiteboard's tool pictures, drawn by the client itself: one glyph per tool of the
// tool bar and the two handles that show and hide the bar. Each is painted once per size,
// in the icons' own colours, which no chrome colour of the bar changes.
class WhiteboardIcons {
public:
    WhiteboardIcons() = delete;

    enum class Glyph {
        Gesture, // four arrows: pan and zoom
        Drag, // a pointer over a small box
        Pencil,
        Line,
        Arrow,
        Rectangle,
        Circle,
        Ellipse,
        Text,
        Picture, // a framed landscape
        Eraser,
        BoxEraser, // a dashed frame with an eraser
        Clear, // a waste bin
        ShowTools, // a chevron down
        HideTools, // a chevron up
    };

    // The side the tool bar shows its icons at, in application pixels.
    static constexpr int side = 22;

    static QPixmap picture(Glyph glyph, int side = WhiteboardIcons::side);
    // The glyph at its own side and at twice that, for denser screens.
    static QIcon icon(Glyph glyph);
};
