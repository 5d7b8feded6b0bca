/*
 * Checks that RTMP messages are cut into chunks and put together again, against bytes worked out
 * by hand and with random traffic. ChunkWriter turns a message into chunks whose headers leave out
 * what earlier messages on that chunk stream already told. ChunkReader takes bytes in slices of
 * any size and hands out finished messages one at a time. Both sides keep state per chunk stream
 * and a chunk size, so messages have to be written and read in order and size changes must happen
 * at the same point on both sides.
 */
#include "rtmp/ChunkReader.h"
#include "rtmp/ChunkWriter.h"
#include "rtmp/RtmpControl.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The first four arguments are all integers and convert silently, so their order matters: chunk
// stream, type, message stream, timestamp.
RtmpMessage message(
    quint32 csid, quint8 type, quint32 streamId, quint32 timestamp, const QByteArray& payload)
{
    RtmpMessage m;
    m.chunkStreamId = csid;
    m.type = type;
    m.streamId = streamId;
    m.timestamp = timestamp;
    m.payload = payload;
    return m;
}

// Compares field by field, so that a failure names the field. Timestamps are absolute here, even
// where the bytes carried a delta.
void expectSame(const RtmpMessage& actual, const RtmpMessage& expected)
{
    EXPECT_EQ(actual.chunkStreamId, expected.chunkStreamId);
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.streamId, expected.streamId);
    EXPECT_EQ(actual.timestamp, expected.timestamp);
    EXPECT_EQ(actual.payload, expected.payload);
}

// Takes out all finished messages. The loop ends on missing data and on failure alike, so the
// callers have to ask failed() to tell the two apart.
QList<RtmpMessage> readAll(ChunkReader& reader)
{
    QList<RtmpMessage> out;
    RtmpMessage m;
    while (reader.next(m) == ChunkReader::Result::Message)
        out.append(m);
    return out;
}

QList<RtmpMessage> readWhole(const QByteArray& bytes)
{
    ChunkReader reader;
    reader.append(bytes);
    QList<RtmpMessage> out = readAll(reader);
    EXPECT_FALSE(reader.failed()) << reader.error().toStdString();
    return out;
}

// Feeds the smallest possible slices and drains the reader after each, so that input stops once at
// every place inside headers and payloads.
QList<RtmpMessage> readByteByByte(const QByteArray& bytes)
{
    ChunkReader reader;
    QList<RtmpMessage> out;
    for (char byte : bytes) {
        // The view points at the loop variable, which changes on the next round, so the reader has
        // to copy the byte.
        reader.append(QByteArrayView(&byte, 1));
        out += readAll(reader);
    }
    EXPECT_FALSE(reader.failed()) << reader.error().toStdString();
    return out;
}

// A run of messages for one connection, with the bytes of the whole run. Later headers depend on
// earlier messages, so the order is part of the vector.
struct Vector {
    const char* name;
    QList<RtmpMessage> messages;
    QByteArray bytes;
};

// The top two bits of the first byte give the header form and the low six the chunk stream. 03 is
// a full header on stream 3, 44 leaves out the message stream id on stream 4, 83 carries just a
// time delta, and c3 repeats everything. Times 1000, 1020 and 1040 become 0003e8, then the delta
// 000014, then nothing. The message stream id is the one little-endian field.
QList<Vector> vectors()
{
    // 200 bytes do not fit the starting chunk size of 128, so they go out as 128 and 72, with a
    // one-byte header before the rest.
    const QByteArray long200(200, 'x');
    const QByteArray one(1, 'z');
    // Times from 0xffffff up are sent as ffffff plus four more bytes, which the continuation chunk
    // repeats. Chunk streams from 64 up need a longer first field: 74 is 00 and 74 - 64 = 0a, and
    // 400 is 01 and then 50 01, since 0x50 + 1 * 256 + 64 = 400. A delta cannot be negative, so
    // going from 100 back to 50 takes a full header.
    return {
        { "full, timestamp-delta and repeated headers",
            { message(3, 20, 1, 1000, "hello"), message(3, 20, 1, 1020, "world"),
                message(3, 20, 1, 1040, "abcde") },
            hex("03"
                "0003e8"
                "000005"
                "14"
                "01000000")
                + "hello"
                + hex("83"
                      "000014")
                + "world" + hex("c3") + "abcde" },
        { "a new length takes the header without stream id",
            { message(4, 8, 1, 0, "ab"), message(4, 8, 1, 10, "abc") },
            hex("04"
                "000000"
                "000002"
                "08"
                "01000000")
                + "ab"
                + hex("44"
                      "00000a"
                      "000003"
                      "08")
                + "abc" },
        { "a message split over chunks of 128 bytes", { message(6, 9, 1, 5, long200) },
            hex("06"
                "000005"
                "0000c8"
                "09"
                "01000000")
                + long200.left(128) + hex("c6") + long200.mid(128) },
        { "extended timestamp, repeated in the continuation chunk",
            { message(6, 9, 1, 0x01000000, long200) },
            hex("06"
                "ffffff"
                "0000c8"
                "09"
                "01000000"
                "01000000")
                + long200.left(128)
                + hex("c6"
                      "01000000")
                + long200.mid(128) },
        { "a timestamp just below the extended form", { message(3, 20, 0, 0xFFFFFE, one) },
            hex("03"
                "fffffe"
                "000001"
                "14"
                "00000000")
                + one },
        { "two-byte chunk stream id", { message(74, 8, 1, 0, one) },
            hex("00"
                "0a"
                "000000"
                "000001"
                "08"
                "01000000")
                + one },
        { "three-byte chunk stream id", { message(400, 8, 1, 0, one) },
            hex("01"
                "5001"
                "000000"
                "000001"
                "08"
                "01000000")
                + one },
        { "an empty message", { message(3, 20, 0, 0, QByteArray()) },
            hex("03"
                "000000"
                "000000"
                "14"
                "00000000") },
        { "a timestamp that goes back takes a full header",
            { message(3, 20, 0, 100, one), message(3, 20, 0, 50, one) },
            hex("03"
                "000064"
                "000001"
                "14"
                "00000000")
                + one
                + hex("03"
                      "000032"
                      "000001"
                      "14"
                      "00000000")
                + one },
    };
}

} // namespace

TEST(ChunkStream, VectorsWorkedOutByHandAreWrittenAndReadExactly)
{
    for (const Vector& v : vectors()) {
        SCOPED_TRACE(v.name);
        // A fresh writer per vector, but one for all messages of a vector, because the shortened
        // headers come from what it wrote before.
        ChunkWriter writer;
        QByteArray written;
        for (const RtmpMessage& m : v.messages)
            written += writer.write(m);
        EXPECT_EQ(written.toHex(), v.bytes.toHex());

        // The same bytes arrive at once and then singly; the result must not depend on how they
        // are sliced.
        for (const QList<RtmpMessage>& read : { readWhole(v.bytes), readByteByByte(v.bytes) }) {
            ASSERT_EQ(read.size(), v.messages.size());
            for (qsizetype i = 0; i < read.size(); ++i)
                expectSame(read[i], v.messages[i]);
        }
    }
}

TEST(ChunkStream, SetChunkSizeAppliesFromTheNextChunkAndIsNotHandedOut)
{
    ChunkWriter writer;
    QByteArray bytes = writer.write(RtmpControl::setChunkSize(300));
    writer.setChunkSize(300);
    const RtmpMessage big = message(6, 9, 1, 0, QByteArray(700, 'v'));
    bytes += writer.write(big);
    // The announcement is a 12-byte header with a four-byte size. The 700 bytes then go out as
    // 300, 300 and 100, the first after a full header and the others after one byte.
    EXPECT_EQ(bytes.size(), 16 + (12 + 300) + (1 + 300) + (1 + 100));

    ChunkReader reader;
    reader.append(bytes);
    const QList<RtmpMessage> read = readAll(reader);
    // The reader acts on the size message itself and keeps it back, so the big message is the one
    // result.
    ASSERT_EQ(read.size(), 1);
    expectSame(read[0], big);
    EXPECT_EQ(reader.chunkSize(), 300u);
}

TEST(ChunkStream, AbortDropsTheUnfinishedMessageOfThatChunkStream)
{
    // Announces 0xc8 = 200 bytes but brings the first chunk of 128, leaving the message open on
    // chunk stream 4.
    const QByteArray partial = hex("04"
                                   "000000"
                                   "0000c8"
                                   "08"
                                   "01000000")
        + QByteArray(128, 'a');
    ChunkWriter writer;
    const QByteArray abort = writer.write(RtmpControl::abort(4));
    const QByteArray fresh = hex("04"
                                 "000010"
                                 "000002"
                                 "08"
                                 "01000000")
        + "ok";
    // Without the abort, the new header on chunk stream 4 would fall inside an unfinished message,
    // which the reader treats as a failure. The 128 bytes are dropped, and the fresh message comes
    // out with its own time, 0x10 = 16.
    const QList<RtmpMessage> read = readWhole(partial + abort + fresh);
    ASSERT_EQ(read.size(), 1);
    expectSame(read[0], message(4, 8, 1, 16, "ok"));
}

TEST(ChunkStream, MessagesOnInterleavedChunkStreamsComeOutWhole)
{
    const QByteArray video(200, 'v');
    const QByteArray audio(10, 'a');
    const QByteArray bytes = hex("06"
                                 "000000"
                                 "0000c8"
                                 "09"
                                 "01000000")
        + video.left(128)
        + hex("04"
              "000000"
              "00000a"
              "08"
              "01000000")
        + audio + hex("c6") + video.mid(128);
    // Messages come out in the order they are completed, not started: the audio fits in one chunk
    // and overtakes the video, whose last 72 bytes follow after c6.
    const QList<RtmpMessage> read = readWhole(bytes);
    ASSERT_EQ(read.size(), 2);
    expectSame(read[0], message(4, 8, 1, 0, audio));
    expectSame(read[1], message(6, 9, 1, 0, video));
}

TEST(ChunkStream, RandomMessagesSurviveWriterAndReader)
{
    // A fixed seed, so a failure can be repeated.
    QRandomGenerator random(42);
    for (quint32 chunkSize : { 1u, 128u, 4096u, 60000u }) {
        SCOPED_TRACE(chunkSize);
        ChunkWriter writer;
        ChunkReader reader;
        QByteArray bytes = writer.write(RtmpControl::setChunkSize(chunkSize));
        // Must follow the announcement. With size 1, a writer switched first would cut the
        // announcement into one-byte chunks while the reader still expects up to 128.
        writer.setChunkSize(chunkSize);
        QList<RtmpMessage> sent;
        // The second lane starts 15 below 0xffffff and soon needs the extended form. The third
        // starts 16 below 2^32 and wraps to small values, so the time goes back as a plain number.
        quint32 timestamps[3] = { 0, 0xFFFFF0, 0xFFFFFFF0 };
        for (int i = 0; i < 300; ++i) {
            const quint32 lane = random.bounded(3);
            // At least a third of the steps are zero, which gives runs of equal timestamps.
            timestamps[lane] += random.bounded(3) == 0 ? 0 : random.bounded(40);
            const quint8 type = random.bounded(2) ? RtmpMessage::Audio : RtmpMessage::Video;
            // Mostly short payloads, empty ones included, with about one in ten drawn from the
            // range up to 20000, so that messages of many chunks occur as well.
            QByteArray payload(
                random.bounded(random.bounded(10) == 0 ? 20000 : 300), Qt::Uninitialized);
            for (char& c : payload)
                c = char(random.bounded(256));
            sent.append(message(4 + lane, type, 1 + lane, timestamps[lane], payload));
            bytes += writer.write(sent.last());
        }
        // Arbitrary slices, as a socket hands them over.
        QList<RtmpMessage> read;
        for (qsizetype at = 0; at < bytes.size();) {
            // Slices of 1 to 5000 bytes, cut to what is left so that the last one ends exactly at
            // the end.
            const qsizetype n = qMin<qsizetype>(1 + random.bounded(5000), bytes.size() - at);
            reader.append(QByteArrayView(bytes).sliced(at, n));
            at += n;
            read += readAll(reader);
        }
        ASSERT_FALSE(reader.failed()) << reader.error().toStdString();
        ASSERT_EQ(read.size(), sent.size());
        for (qsizetype i = 0; i < read.size(); ++i)
            expectSame(read[i], sent[i]);
    }
}

TEST(ChunkStream, InputThatBreaksTheProtocolFailsTheReaderForGood)
{
    QByteArray manyStreams;
    // One chunk stream more than the reader keeps. Ids below 64 fit in the first byte and the
    // others use the two-byte form. That form ends at 64 + 255 = 319, so a much larger limit would
    // need the three-byte form here.
    for (int csid = 3; csid < 3 + ChunkReader::MaxChunkStreams + 1; ++csid)
        manyStreams += (csid < 64 ? QByteArray(1, char(csid)) : hex("00") + char(csid - 64))
            + hex("000000"
                  "000001"
                  "08"
                  "01000000")
            + "a";
    QByteArray unfinished;
    // Fifty chunk streams, each announcing 0x7fffff bytes and stopping after one chunk of 128, so
    // none of their messages is complete.
    for (int csid = 10; csid < 60; ++csid)
        unfinished += char(csid)
            + hex("000000"
                  "7fffff"
                  "09"
                  "01000000")
            + QByteArray(128, 'u');
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // A chunk size must be at least 1 and leave the top bit clear, so 0 and everything from 2^31
    // up are refused. An oversized message fails on its header, before any payload has come.
    // Shortened headers need an earlier message on the same chunk stream to take the missing
    // fields from, which 43 and c5 do not have here.
    const QList<Case> cases {
        { "chunk size 0",
            hex("02"
                "000000"
                "000004"
                "01"
                "00000000"
                "00000000") },
        { "chunk size of 2^31",
            hex("02"
                "000000"
                "000004"
                "01"
                "00000000"
                "80000000") },
        { "chunk size of 2^32-1",
            hex("02"
                "000000"
                "000004"
                "01"
                "00000000"
                "ffffffff") },
        { "set chunk size cut short",
            hex("02"
                "000000"
                "000002"
                "01"
                "00000000"
                "0001") },
        { "message larger than the limit",
            hex("03"
                "000000"
                "ffffff"
                "09"
                "01000000") },
        { "a chunk stream that starts with a short header",
            hex("43"
                "000000"
                "000001"
                "08"
                "61") },
        { "a repeated header on an unknown chunk stream", hex("c5") },
        { "a new header inside an unfinished message",
            hex("06"
                "000000"
                "0000c8"
                "09"
                "01000000")
                + QByteArray(128, 'v')
                + hex("06"
                      "000000"
                      "000001"
                      "09"
                      "01000000"
                      "76") },
        { "too many chunk streams", manyStreams },
        { "too much unfinished data", unfinished + QByteArray(8 * 1024 * 1024, 'u') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkReader reader;
        reader.append(c.bytes);
        RtmpMessage m;
        ChunkReader::Result result;
        // Some inputs contain whole messages before the bad part, so those are taken out first;
        // the last result must then be a failure and not a call for more data.
        while ((result = reader.next(m)) == ChunkReader::Result::Message) { }
        EXPECT_EQ(result, ChunkReader::Result::Failed);
        EXPECT_TRUE(reader.failed());
        EXPECT_FALSE(reader.error().isEmpty());
        // A well-formed message after the failure is refused too: once the chunk borders are lost,
        // the reader cannot tell where a header begins.
        reader.append(hex("03"
                          "000000"
                          "000001"
                          "14"
                          "00000000"
                          "05"));
        EXPECT_EQ(reader.next(m), ChunkReader::Result::Failed);
    }
}

TEST(ChunkStream, InputCutShortWaitsForTheRest)
{
    // 221 bytes: a 12-byte header, four bytes of extended time, 128 of payload, a header byte with
    // the time repeated, and the last 72.
    const QByteArray whole = hex("06"
                                 "ffffff"
                                 "0000c8"
                                 "09"
                                 "01000000"
                                 "01000000")
        + QByteArray(128, 'x')
        + hex("c6"
              "01000000")
        + QByteArray(72, 'x');
    // Tries every cut, from no bytes to all but one, with a new reader each time. Stopping inside
    // a header, a timestamp or the payload must ask for more rather than fail, and the rest must
    // then complete the message.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        ChunkReader reader;
        reader.append(whole.left(cut));
        RtmpMessage m;
        ASSERT_EQ(reader.next(m), ChunkReader::Result::NeedMore) << cut;
        reader.append(whole.mid(cut));
        ASSERT_EQ(reader.next(m), ChunkReader::Result::Message) << cut;
        EXPECT_EQ(m.timestamp, 0x01000000u);
        EXPECT_EQ(m.payload.size(), 200);
    }
}
