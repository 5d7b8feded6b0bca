#pragma once

#include <QByteArray>

// One whole RTMP message, as the chunk layer reassembles it or is to split it.
struct RtmpMessage {
    enum Type : quint8 {
        SetChunkSize = 1,
        Abort = 2,
        Acknowledgement = 3,
        UserControl = 4,
        WindowAckSize = 5,
        SetPeerBandwidth = 6,
        Audio = 8,
        Video = 9,
        Amf3Data = 15,
        Amf3SharedObject = 16,
        Amf3Command = 17,
        Amf0Data = 18,
        Amf0SharedObject = 19,
        Amf0Command = 20,
        Aggregate = 22,
    };

    // The chunk streams this client sends on; the reader fills in the one a message came on.
    enum ChunkStream : quint32 {
        ControlChunkStream = 2,
        CommandChunkStream = 3,
        AudioChunkStream = 4,
        StreamCommandChunkStream = 5,
        VideoChunkStream = 6,
    };

    quint8 type = 0;
    quint32 streamId = 0;
    quint32 timestamp = 0;
    quint32 chunkStreamId = CommandChunkStream;
    QByteArray payload;
};
