#pragma once

#include "model/Record.h"

#include <QJsonObject>

// The three records a Player is made with: its configuration (rewritten by the Player
// to the pull address) and its video and audio settings.
struct PlayerRecords {
    RecordPtr config;
    QJsonObject video;
    QJsonObject audio;
};
