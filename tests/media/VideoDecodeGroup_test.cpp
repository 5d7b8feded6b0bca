#include "media/FlvVideoTag.h"
#include "media/VideoDecodeGroup.h"

#include "support/EncodedPictures.h"
#include "support/Wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

constexpr QSize streamSize(320, 240);

// H.263 pictures with a key frame every fifth.
QList<MediaPacket> encodedPictures(int count)
{
    return testsupport::encodedPictures(count, streamSize, 5);
}

bool isKeyFrame(const MediaPacket& packet)
{
    const auto tag = FlvVideoTag::parse(packet.body);
    return tag && tag->isKeyFrame();
}

// What one member was given.
struct Received {
    QList<QSize> sizes;
    QList<quint32> timestamps;

    VideoDecodeGroup::Delivery delivery()
    {
        return [this](const QImage& picture, QSize stream, quint32 ts) {
            EXPECT_EQ(stream, streamSize);
            sizes.append(picture.size());
            timestamps.append(ts);
        };
    }
};

} // namespace

TEST(VideoDecodeGroup, MembersOfOneKeyShareAGroupWhileAnyIsLeft)
{
    auto a = VideoDecodeGroup::join("rtmp://host/live/u1");
    auto b = VideoDecodeGroup::join("rtmp://host/live/u1");
    EXPECT_EQ(a, b);
    EXPECT_NE(VideoDecodeGroup::join("rtmp://host/live/u2"), a);
    EXPECT_NE(VideoDecodeGroup::join({}), VideoDecodeGroup::join({}));
    const std::weak_ptr<VideoDecodeGroup> gone = a;
    a.reset();
    EXPECT_FALSE(gone.expired());
    b.reset();
    EXPECT_TRUE(gone.expired());
    const auto fresh = VideoDecodeGroup::join("rtmp://host/live/u1");
    EXPECT_EQ(fresh->memberCount(), 0);
}

// One decoder for every member: each picture reaches each member once, in the size it
// asked for (an empty size and the stream's own size share one picture), and only the
// first member's packets are decoded: the others carry the same stream.
TEST(VideoDecodeGroup, DecodesTheFirstMembersPacketsOnceForEverySize)
{
    const auto group = VideoDecodeGroup::join("rtmp://host/live/shared");
    Received own, same, small;
    const int first = group->add({}, own.delivery());
    const int second = group->add(streamSize, same.delivery());
    const int third = group->add({ 160, 120 }, small.delivery());
    // Fewer than the decoder's lag bound holds, so none is dropped.
    const QList<MediaPacket> packets = encodedPictures(7);
    for (const MediaPacket& packet : packets) {
        group->decode(first, packet);
        group->decode(second, packet);
        group->decode(third, packet);
    }
    ASSERT_TRUE(waitUntil([&] { return small.sizes.size() == 7; }));
    runEventLoop(100); // nothing further comes
    EXPECT_EQ(own.sizes, QList<QSize>(7, streamSize));
    EXPECT_EQ(same.sizes, QList<QSize>(7, streamSize));
    EXPECT_EQ(small.sizes, QList<QSize>(7, QSize(160, 120)));
    EXPECT_EQ(own.timestamps, small.timestamps);
}

// When the feeding member leaves, the next one feeds from its next key frame on: the
// pictures before it would be decoded against references from another connection.
TEST(VideoDecodeGroup, TheNextMemberFeedsFromItsNextKeyFrame)
{
    const auto group = VideoDecodeGroup::join("rtmp://host/live/handover");
    Received leaving, staying;
    const int first = group->add({}, leaving.delivery());
    const int second = group->add({}, staying.delivery());
    const QList<MediaPacket> packets = encodedPictures(12);
    for (int i = 0; i < 3; ++i) {
        group->decode(first, packets[i]);
        group->decode(second, packets[i]);
    }
    ASSERT_TRUE(waitUntil([&] { return staying.sizes.size() == 3; }));
    group->remove(first);
    for (int i = 3; i < packets.size(); ++i)
        group->decode(second, packets[i]);
    qsizetype nextKey = 3;
    while (!isKeyFrame(packets[nextKey]))
        ++nextKey;
    ASSERT_TRUE(waitUntil([&] { return staying.sizes.size() == 3 + packets.size() - nextKey; }));
    runEventLoop(100);
    EXPECT_EQ(leaving.sizes.size(), 3);
    ASSERT_EQ(staying.timestamps.size(), 3 + packets.size() - nextKey);
    EXPECT_EQ(staying.timestamps[3], packets[nextKey].timestamp);
}

// A connection that stalls without closing hands the feeding on to one that brings video.
TEST(VideoDecodeGroup, AStalledFeederIsReplacedByAMemberThatStillBringsVideo)
{
    const auto group = VideoDecodeGroup::join("rtmp://host/live/stalled");
    Received stalled, alive;
    QElapsedTimer silence;
    silence.start();
    group->add({}, stalled.delivery());
    const int second = group->add({}, alive.delivery());
    const QList<MediaPacket> packets = encodedPictures(5); // one key frame, then four more
    group->decode(second, packets[0]);
    runEventLoop(100);
    EXPECT_TRUE(alive.sizes.isEmpty()); // the first member still counts as feeding
    // The second connection goes on bringing its key frame until the first has been
    // silent long enough.
    const bool taken = waitUntil([&] {
        group->decode(second, packets[0]);
        return !alive.sizes.isEmpty();
    });
    ASSERT_TRUE(taken);
    EXPECT_GE(silence.elapsed(), VideoDecodeGroup::feederSilenceMs);
    for (int i = 1; i < packets.size(); ++i)
        group->decode(second, packets[i]);
    ASSERT_TRUE(waitUntil([&] { return alive.timestamps.contains(packets.last().timestamp); }));
    EXPECT_EQ(stalled.sizes.size(), alive.sizes.size());
}

// A member that ends itself while taking a picture ends no one else's delivery.
TEST(VideoDecodeGroup, AMemberMayLeaveWhileItIsGivenAPicture)
{
    auto group = VideoDecodeGroup::join("rtmp://host/live/leaving");
    Received other;
    int first = -1;
    int given = 0;
    first = group->add({}, [&](const QImage&, QSize, quint32) {
        ++given;
        group->remove(first);
    });
    group->add({}, other.delivery());
    for (const MediaPacket& packet : encodedPictures(3))
        group->decode(first, packet);
    ASSERT_TRUE(waitUntil([&] { return other.sizes.size() >= 1; }));
    EXPECT_EQ(given, 1);
}
