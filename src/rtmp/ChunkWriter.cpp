/*
 * Cuts a message into chunks and returns them as one byte array. write compares the message with
 * the record m_last keeps for its chunk stream id, picks the header type from that, and joins the
 * further pieces with type 3 headers. The results must reach the peer in the order of the calls,
 * because deltas and omitted fields refer to the message before.
 */
#include "ChunkWriter.h"

#include <QtEndian>

namespace {

constexpr quint32 ExtendedTimestampMark = 0xFFFFFF;

void appendBasicHeader(QByteArray& out, int format, quint32 csid)
{
    // Ids from 64 to 319 take one extra byte and higher ones two, low byte first: 325 leaves 261,
    // sent as 5 and 1.
    if (csid < 64) {
        out.append(char(format << 6 | csid));
    } else if (csid < 64 + 256) {
        out.append(char(format << 6));
        out.append(char(csid - 64));
    } else {
        out.append(char(format << 6 | 1));
        out.append(char((csid - 64) & 0xFF));
        out.append(char((csid - 64) >> 8));
    }
}

void appendU24(QByteArray& out, quint32 value)
{
    out.append(char(value >> 16));
    out.append(char(value >> 8));
    out.append(char(value));
}

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray ChunkWriter::write(const RtmpMessage& message)
{
    const quint32 csid = message.chunkStreamId;
    const quint32 length = quint32(message.payload.size());
    auto found = m_last.constFind(csid);
    const bool known = found != m_last.constEnd();
    const Last last = known ? *found : Last();
    // This wraps when the timestamp went back, but then type 0 is chosen and the delta is not
    // sent.
    const quint32 delta = message.timestamp - last.timestamp;

    // A type 3 header for a new message repeats the previous delta; after a type 0 header
    // peers disagree on what that delta is, so type 3 follows only a type 1 or 2 header.
    int format = 0;
    if (known && message.streamId == last.streamId && message.timestamp >= last.timestamp) {
        if (length != last.length || message.type != last.type)
            format = 1;
        else if (last.format == 0 || delta != last.delta)
            format = 2;
        else
            format = 3;
    }

    const quint32 field = format == 0 ? message.timestamp : delta;
    // A field equal to the mark must go out extended too, or the peer would wait for four bytes
    // that never come.
    const bool extended = field >= ExtendedTimestampMark;
    QByteArray out;
    out.reserve(int(length + 18 + (length / qMax<quint32>(m_chunkSize, 1)) * 5));
    appendBasicHeader(out, format, csid);
    if (format <= 2)
        appendU24(out, extended ? ExtendedTimestampMark : field);
    if (format <= 1) {
        appendU24(out, length);
        out.append(char(message.type));
    }
    if (format == 0) {
        char bytes[4];
        qToLittleEndian(message.streamId, bytes);
        out.append(bytes, 4);
    }
    if (extended)
        appendU32(out, field);

    quint32 sent = 0;
    // The loop tests for the end after writing, so an empty payload still gives one chunk with a
    // header.
    for (;;) {
        const quint32 piece = qMin(length - sent, m_chunkSize);
        out.append(message.payload.constData() + sent, piece);
        sent += piece;
        if (sent >= length)
            break;
        appendBasicHeader(out, 3, csid);
        // ChunkReader skips these four bytes on every type 3 chunk whose stored header was
        // extended.
        if (extended)
            appendU32(out, field);
    }

    m_last.insert(csid,
        Last { message.timestamp, format == 0 ? message.timestamp : delta, length, message.streamId,
            message.type, format });
    return out;
}
