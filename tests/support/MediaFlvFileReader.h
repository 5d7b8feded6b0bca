#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads the tags of an .flv file, so tests can feed decoders the tag bodies an
// independent muxer wrote.
class MediaFlvFileReader {
public:
    struct Tag {
        int type = 0; // 8 audio, 9 video, 18 script data
        quint32 timestamp = 0;
        QByteArray body;
    };

    // Empty when the file cannot be read or is not FLV.
    static QList<Tag> read(const QString& path);
};
