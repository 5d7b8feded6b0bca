#pragma once

#include <QPixmap>

// The pictures of the shared-file tab and the shared-media players, drawn by the client
// itself. Each comes in one version per density class (160, 240, 320, 480 and 640 dpi),
// painted at the class's size; any other class gets the 160 version. Each version is
// painted once.
class FilePictures {
public:
    FilePictures() = delete;

    enum class Picture {
        Empty, // the empty-list indicator
        File, // a row's file
        Play, // a row's play mark, and a grid row's open button
        Add, // the tab's add button
        Refresh, // the tab's refresh button
        Close, // the tab's close-all button
        Modify, // a grid row's modify button
        Delete, // a grid row's delete button
        PlayMusic, // the audio player's picture
    };

    static QPixmap picture(Picture picture, int densityClass);
    // The size at 160 dpi, in application pixels.
    static QSize baseSize(Picture picture);
};
