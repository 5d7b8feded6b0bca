#pragma once

#include <QByteArray>
#include <QMetaType>

// One FLV tag body with its timestamp: exactly the payload of an RTMP audio (type 8) or
// video (type 9) message, so packets pass between the codecs and the protocol layer
// without any reframing.
struct MediaPacket {
    enum class Kind { Audio, Video };

    Kind kind = Kind::Video;
    quint32 timestamp = 0; // milliseconds
    QByteArray body;
};

Q_DECLARE_METATYPE(MediaPacket)
