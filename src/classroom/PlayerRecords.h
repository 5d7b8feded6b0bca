#pragma once

#include "model/Record.h"

#include <QJsonObject>
#include <QString>

// The three records a Player is made with: its configuration (rewritten by the Player
// to the pull address) and its video and audio settings.
struct PlayerRecords {
    RecordPtr config;
    QJsonObject video;
    QJsonObject audio;
};

// The fields of a Player's configuration record, shared by the Player that reads and
// rewrites it and by the tile rules that make it.
namespace PlayerRecordKey {
inline const QString rtmp = QStringLiteral("rtmp");
inline const QString streamname = QStringLiteral("streamname");
inline const QString streamid = QStringLiteral("streamid");
inline const QString id = QStringLiteral("id");
inline const QString title = QStringLiteral("title");
inline const QString volume = QStringLiteral("volume");
inline const QString toolbar = QStringLiteral("toolbar");
} // namespace PlayerRecordKey
