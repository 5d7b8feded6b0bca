#pragma once

#include <QPixmap>

// The pictures the chat, roster and notice pieces wear, drawn by the client itself.
// Those that come per density class are painted at the size of the class (160, 240,
// 320, 480 or 640 dpi; any other class is taken as 160); each is painted once.
class PictureBook {
public:
    PictureBook() = delete;

    enum class Picture {
        User, // the user tab's row icon
        Empty, // the user tab's empty list
        SwitchOn, // the chat panel's "expand" handle
        SwitchOff, // the chat panel's "collapse" handle
        Avatar, // the user panel's row avatar (one variant)
        UserLeft, // the avatar beside others' chat bubbles
        UserRight, // the avatar beside the participant's own bubbles
    };

    static QPixmap picture(Picture picture, int densityClass = 160);
    // The size at 160 dpi, in application pixels.
    static QSize baseSize(Picture picture);
};
