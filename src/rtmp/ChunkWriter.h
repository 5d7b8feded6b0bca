#pragma once

#include "RtmpMessage.h"

#include <QHash>

// Splits messages into chunks of the current chunk size, with the shortest header that
// the previous message on the same chunk stream allows.
class ChunkWriter {
public:
    static constexpr quint32 DefaultChunkSize = 128;

    QByteArray write(const RtmpMessage& message);
    // Takes effect for the messages written after it; the caller announces it to the peer.
    void setChunkSize(quint32 size) { m_chunkSize = qMax<quint32>(size, 1); }
    quint32 chunkSize() const { return m_chunkSize; }

private:
    struct Last {
        quint32 timestamp = 0;
        quint32 delta = 0;
        quint32 length = 0;
        quint32 streamId = 0;
        quint8 type = 0;
        int format = 0;
    };

    quint32 m_chunkSize = DefaultChunkSize;
    QHash<quint32, Last> m_last;
};
