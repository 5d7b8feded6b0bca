/*
 * Parses chunks from a buffer of received bytes and joins their pieces into messages, one
 * unfinished payload per chunk stream id. After append, next is to be called until it stops
 * returning messages. Each pass runs readChunk, which either consumes one whole chunk or, when
 * bytes are missing, changes nothing, so a chunk split across arrivals is parsed again from its
 * start. m_pendingBytes holds the sum of the unfinished payloads, and a non-empty m_error marks
 * the failed state.
 */
#include "ChunkReader.h"

#include <QtEndian>

namespace {

// A 24-bit time field with this value says that the real one follows as 32 bits.
constexpr quint32 ExtendedTimestampMark = 0xFFFFFF;

quint32 readU24(const char* p)
{
    return quint32(quint8(p[0])) << 16 | quint32(quint8(p[1])) << 8 | quint8(p[2]);
}

} // namespace

void ChunkReader::append(QByteArrayView bytes)
{
    if (failed())
        return;
    compact();
    m_buffer.append(bytes);
}

void ChunkReader::compact()
{
    // A consumed prefix of up to 65536 bytes may stay in front while unread data follows; m_pos
    // skips it.
    if (m_pos > 0 && (m_pos == m_buffer.size() || m_pos > 65536)) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
}

ChunkReader::Result ChunkReader::fail(const QString& error)
{
    // The text must not be empty, because failed() tests nothing else.
    m_error = error;
    m_buffer.clear();
    m_pos = 0;
    m_streams.clear();
    return Result::Failed;
}

ChunkReader::Result ChunkReader::next(RtmpMessage& message)
{
    while (!failed()) {
        bool complete = false;
        switch (readChunk(message, complete)) {
        case Step::NeedMore:
            return Result::NeedMore;
        case Step::Failed:
            return Result::Failed;
        case Step::Chunk:
            break;
        }
        if (!complete)
            continue;
        // Control messages take effect before the next readChunk, since a new chunk size decides
        // where the very next chunk ends.
        if (message.type == RtmpMessage::SetChunkSize || message.type == RtmpMessage::Abort) {
            if (!applyControl(message))
                return Result::Failed;
            continue;
        }
        return Result::Message;
    }
    return Result::Failed;
}

bool ChunkReader::applyControl(const RtmpMessage& message)
{
    if (message.payload.size() < 4) {
        fail(QStringLiteral("control message cut short"));
        return false;
    }
    const quint32 value = qFromBigEndian<quint32>(message.payload.constData());
    if (message.type == RtmpMessage::SetChunkSize) {
        // A size of zero would make every piece empty, so no message with a body could complete.
        if (value == 0 || value > 0x7FFFFFFF) {
            fail(QStringLiteral("invalid chunk size %1").arg(value));
            return false;
        }
        m_chunkSize = value;
        return true;
    }
    // For Abort the value is a chunk stream id. Only the partial payload goes; the header stays,
    // as later chunks of types 1 to 3 build on it. An unknown or idle stream is ignored.
    auto it = m_streams.find(value);
    if (it != m_streams.end() && it->inMessage) {
        m_pendingBytes -= it->payload.size();
        it->payload.clear();
        it->inMessage = false;
    }
    return true;
}

ChunkReader::Step ChunkReader::readChunk(RtmpMessage& message, bool& complete)
{
    const char* data = m_buffer.constData() + m_pos;
    const qsizetype available = m_buffer.size() - m_pos;
    qsizetype at = 0;
    auto need = [&](qsizetype n) { return available - at >= n; };

    if (!need(1))
        return Step::NeedMore;
    const quint8 first = quint8(data[at++]);
    const int format = first >> 6;
    // Values 2 to 63 are the id itself, 0 means one more byte and 1 means two more, low byte
    // first. Extra bytes 5 and 1 give 64 + 5 + 256 = 325.
    quint32 csid = first & 0x3F;
    if (csid == 0) {
        if (!need(1))
            return Step::NeedMore;
        csid = 64 + quint8(data[at++]);
    } else if (csid == 1) {
        if (!need(2))
            return Step::NeedMore;
        csid = 64 + quint8(data[at]) + 256u * quint8(data[at + 1]);
        at += 2;
    }

    static constexpr int headerSizes[] = { 11, 7, 3, 0 };
    if (!need(headerSizes[format]))
        return Step::NeedMore;

    auto found = m_streams.find(csid);
    if (found == m_streams.end()) {
        // Types 1 to 3 leave out fields that come from the stream's previous header, so a new
        // stream has nothing to fill them from.
        if (format != 0) {
            fail(QStringLiteral("chunk stream %1 starts without a full header").arg(csid));
            return Step::Failed;
        }
        if (m_streams.size() >= MaxChunkStreams) {
            fail(QStringLiteral("too many chunk streams"));
            return Step::Failed;
        }
    }
    // The header is worked on in a copy and stored only once the whole chunk is there.
    const bool inMessage = found != m_streams.end() && found->inMessage;
    Header header = found == m_streams.end() ? Header() : found->header;

    if (format == 0 || format == 1 || format == 2) {
        if (inMessage) {
            fail(
                QStringLiteral("new message header inside a message on chunk stream %1").arg(csid));
            return Step::Failed;
        }
        quint32 field = readU24(data + at);
        at += 3;
        if (format <= 1) {
            header.length = readU24(data + at);
            header.type = quint8(data[at + 3]);
            at += 4;
        }
        if (format == 0) {
            header.streamId = qFromLittleEndian<quint32>(data + at);
            at += 4;
        }
        header.extended = field == ExtendedTimestampMark;
        if (header.extended) {
            if (!need(4))
                return Step::NeedMore;
            field = qFromBigEndian<quint32>(data + at);
            at += 4;
        }
        if (format == 0) {
            // The timestamp also becomes the delta. If a type 3 chunk starts a new message right
            // after a type 0 one at 1000, that message gets 2000.
            header.timestamp = field;
            header.delta = field;
        } else {
            header.delta = field;
            header.timestamp += field;
        }
    } else {
        // A type 3 chunk repeats the stored header; it carries the extended timestamp
        // again whenever the header it repeats had one.
        if (header.extended) {
            if (!need(4))
                return Step::NeedMore;
            at += 4;
        }
        // Only a type 3 chunk that starts a message moves the time on; one that continues a
        // message must leave it alone.
        if (!inMessage)
            header.timestamp += header.delta;
    }

    if (!inMessage && header.length > MaxMessageSize) {
        fail(QStringLiteral("message of %1 bytes is too large").arg(header.length));
        return Step::Failed;
    }
    // The length cannot change inside a message, so the subtraction does not wrap. At chunk size
    // 128 a message of 300 bytes comes as pieces of 128, 128 and 44.
    const quint32 received = inMessage ? quint32(found->payload.size()) : 0;
    const quint32 piece = qMin(header.length - received, m_chunkSize);
    if (!need(piece))
        return Step::NeedMore;
    if (m_pendingBytes + piece > MaxPendingBytes) {
        fail(QStringLiteral("too much unfinished message data"));
        return Step::Failed;
    }

    // The chunk is complete from here on, so state, byte count and position move together. The
    // lookup may insert and thereby invalidate found, which must not be used below.
    ChunkStreamState& state = m_streams[csid];
    state.header = header;
    state.inMessage = true;
    state.payload.append(data + at, piece);
    m_pendingBytes += piece;
    m_pos += at + piece;

    // A message of length zero completes at once with an empty payload.
    complete = quint32(state.payload.size()) == header.length;
    if (complete) {
        message.type = header.type;
        message.streamId = header.streamId;
        message.timestamp = header.timestamp;
        message.chunkStreamId = csid;
        message.payload = std::move(state.payload);
        // The size is taken from message.payload because the stream's own payload has just been
        // moved away.
        m_pendingBytes -= message.payload.size();
        state.payload = QByteArray();
        state.inMessage = false;
    }
    return Step::Chunk;
}
