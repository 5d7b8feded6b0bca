#pragma once

#include <QString>

// The rules of the shell's shared-media pane that do not depend on a screen: which
// addresses it plays and with which player, who gets the controls, and how times read.
class SharedMediaRules {
public:
    // The text after the last "." in lower case; the whole address when it has none.
    static QString extension(const QString& address);
    // Whether the pane plays the address at all. A containment test in "mp4、mp3、flv",
    // so a piece of that text (the empty extension, "4", "p3") passes too.
    static bool isPlayable(const QString& address);
    // Whether the video player (else the audio player) plays it: containment in "mp4、flv".
    static bool choosesVideoPlayer(const QString& address);
    // Roles up to 2 watch and listen as the room steers; the others get the controls.
    static bool showsControls(const QString& role);
    // [h:]mm:ss of a number of milliseconds, the fraction of a second cut off.
    static QString timeText(double milliseconds);
};
