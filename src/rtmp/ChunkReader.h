#pragma once

#include "RtmpMessage.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

// Reassembles RTMP messages from the chunk stream the server sends. Pure: bytes go in,
// whole messages come out, one at a time, so that the caller acts on each message before
// the next is parsed. Set Chunk Size and Abort change the parsing itself and are applied
// here, not handed out. Input that breaks the protocol or the limits below puts the
// reader into a failed state for good.
class ChunkReader {
public:
    static constexpr quint32 DefaultChunkSize = 128;
    static constexpr quint32 MaxMessageSize = 8 * 1024 * 1024;
    static constexpr qsizetype MaxPendingBytes = 16 * 1024 * 1024;
    static constexpr int MaxChunkStreams = 256;

    enum class Result { Message, NeedMore, Failed };

    void append(QByteArrayView bytes);
    Result next(RtmpMessage& message);

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    quint32 chunkSize() const { return m_chunkSize; }

private:
    struct Header {
        quint32 timestamp = 0;
        quint32 delta = 0;
        quint32 length = 0;
        quint32 streamId = 0;
        quint8 type = 0;
        bool extended = false;
    };
    struct ChunkStreamState {
        Header header;
        bool inMessage = false;
        QByteArray payload;
    };

    enum class Step { Chunk, NeedMore, Failed };
    Step readChunk(RtmpMessage& message, bool& complete);
    bool applyControl(const RtmpMessage& message);
    Result fail(const QString& error);
    void compact();

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    quint32 m_chunkSize = DefaultChunkSize;
    qsizetype m_pendingBytes = 0;
    QHash<quint32, ChunkStreamState> m_streams;
    QString m_error;
};
