/*
 * Checks which packets a decode queue gives up when the decoder falls behind, and that its bounds
 * hold. The helpers build small packets whose timestamps identify them, the tests push these in
 * stream order, and drain() shows what was left and in which order. No decoding takes place, so
 * the payloads are mere filler bytes.
 */
#include "media/DecodeQueue.h"
#include "media/FlvVideoTag.h"

#include <QList>

#include <functional>

#include <gtest/gtest.h>

namespace {
// `bytes` is the size of the payload alone; the packet body is larger by the video tag's header.
MediaPacket picture(quint32 ms, bool key, int bytes = 100)
{
    return { MediaPacket::Kind::Video, ms,
        FlvVideoTag::pack(FlvVideoTag::SorensonH263, key, QByteArray(bytes, 'x')) };
}

// Marked as a key frame like a real picture, yet it has to survive when pictures are dropped,
// because later H.264 pictures cannot be decoded without it.
MediaPacket sequenceHeader(quint32 ms)
{
    return { MediaPacket::Kind::Video, ms,
        FlvVideoTag::packAvc(FlvVideoTag::SequenceHeader, true, 0, QByteArray(20, 'h')) };
}

MediaPacket sound(quint32 ms)
{
    return { MediaPacket::Kind::Audio, ms, QByteArray(40, 's') };
}

// Pops until the queue is empty, which leaves it ready to report a new drain at the next push.
QList<quint32> drain(DecodeQueue& queue, QList<MediaPacket::Kind>* kinds = nullptr)
{
    QList<quint32> times;
    while (const auto packet = queue.pop()) {
        times.append(packet->timestamp);
        if (kinds)
            kinds->append(packet->kind);
    }
    return times;
}
} // namespace

TEST(DecodeQueue, KeepsEverythingWhileDecodingKeepsUp)
{
    DecodeQueue queue;
    // push() returns true when the queue was empty before, telling the caller to start a drain; a
    // second push before that drain returns false.
    EXPECT_TRUE(queue.push(picture(0, true)));
    EXPECT_FALSE(queue.push(picture(66, false)));
    queue.push(sound(70));
    EXPECT_EQ(drain(queue), (QList<quint32> { 0, 66, 70 }));
    EXPECT_EQ(queue.dropped(), 0);
    EXPECT_TRUE(queue.push(picture(133, false))); // empty again: a new drain is due
}

// Behind by more than the lag bound: the pictures before the newest key frame go, sound
// and the sequence header stay.
TEST(DecodeQueue, FallingBehindDropsPicturesUpToTheNewestKeyFrame)
{
    // The limits are the lag in milliseconds, the number of packets and the number of bytes; only
    // the lag comes into play here.
    DecodeQueue queue({ 500, 400, 1 << 20 });
    queue.push(sequenceHeader(0));
    for (quint32 ms = 0; ms <= 400; ms += 100) {
        queue.push(picture(ms, ms == 0));
        queue.push(sound(ms + 1));
    }
    queue.push(picture(500, true)); // lag 500: not yet behind
    EXPECT_EQ(queue.dropped(), 0);
    queue.push(picture(600, false)); // lag 600 from the first picture
    QList<MediaPacket::Kind> kinds;
    const QList<quint32> left = drain(queue, &kinds);
    // The push at 600 drops the pictures at 0, 100, 200, 300 and 400. The leading 0 is the
    // sequence header, and 1 to 401 are sound.
    EXPECT_EQ(left, (QList<quint32> { 0, 1, 101, 201, 301, 401, 500, 600 }));
    EXPECT_EQ(kinds.first(), MediaPacket::Kind::Video); // the sequence header
    EXPECT_EQ(queue.dropped(), 5);
}

TEST(DecodeQueue, WithoutAKeyFrameQueuedItWaitsForTheNextOne)
{
    DecodeQueue queue({ 300, 400, 1 << 20 });
    for (quint32 ms = 0; ms <= 400; ms += 100)
        queue.push(picture(ms, false));
    // The picture at 400 is the first to exceed the lag of 300, and all five pictures go with it.
    EXPECT_EQ(queue.size(), 0); // all pictures were behind and none was a key frame
    queue.push(picture(500, false));
    queue.push(sound(510));
    queue.push(picture(600, true));
    queue.push(picture(700, false));
    EXPECT_EQ(drain(queue), (QList<quint32> { 510, 600, 700 }));
    // Five from the backlog and the picture at 500, which arrived while the queue waited for a key
    // frame; sound passes during that wait.
    EXPECT_EQ(queue.dropped(), 6);
}

TEST(DecodeQueue, CountAndByteBoundsHoldForAnyStream)
{
    struct Case {
        const char* name;
        DecodeQueue::Limits limits;
        std::function<MediaPacket(quint32)> packet;
    };
    // Each case strains a different bound: sound packets of 40 bytes stay far below the byte
    // limit, while at 10000 bytes and more only six pictures fit into 65536.
    const Case cases[] = {
        { "sound alone", { 500, 50, 1 << 20 }, [](quint32 i) { return sound(i * 20); } },
        { "key frames alone, large", { 100000, 400, 64 * 1024 },
            [](quint32 i) { return picture(i, true, 10000); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeQueue queue(c.limits);
        for (quint32 i = 0; i < 5000; ++i) {
            queue.push(c.packet(i));
            ASSERT_LE(queue.size(), c.limits.maxPackets);
            ASSERT_LE(queue.bytes(), c.limits.maxBytes);
        }
        EXPECT_GT(queue.dropped(), 0);
        // Something must be left, so emptying the queue at every overflow would not pass.
        EXPECT_FALSE(drain(queue).isEmpty());
    }
}
