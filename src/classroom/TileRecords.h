#pragma once

#include "classroom/PlayerRecords.h"

#include <QJsonObject>
#include <QSize>

// The Player records of every kind of tile: a participant's tile (the video tab and the
// classroom video area play it alike), its full-screen and pop-up copies, and the shared
// screen. Copies are muted, have no caption and ignore taps; they play the stream id the
// tapped tile started from, never its already resolved pull name.
class TileRecords {
public:
    TileRecords() = delete;

    static PlayerRecords participant(const Record& entry);
    static PlayerRecords fullScreenCopy(const Record& tapped);
    static PlayerRecords popUpCopy(const Record& tapped, QSize group);
    static PlayerRecords sharedScreen(const QJsonObject& message);
};
