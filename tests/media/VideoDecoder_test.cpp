#include "media/VideoDecoder.h"

#include "support/EncodedPictures.h"

#include <gtest/gtest.h>

namespace {

constexpr QSize streamSize(330, 250);

// Mean absolute difference of the grey levels of two pictures of one size.
double greyDistance(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

} // namespace

// Tiles of at most half (a quarter of) the stream's size may be decoded at half (quarter)
// size from a key frame on: the stream size reported stays the stream's own, the pictures
// keep their sizes, and they show what a full-size decode shows, before and after any
// switch.
TEST(VideoDecoder, SmallTilesShowTheFullDecodesPictureAndTheStreamsOwnSize)
{
    const QList<MediaPacket> packets = testsupport::encodedPictures(14, streamSize, 4);

    const struct {
        QList<QSize> sizes;
        int lowres;
    } cases[] = {
        { { { 160, 120 } }, 1 }, // half size or less: reduced from the first key frame known
        { { { 165, 125 }, { 80, 60 } }, 1 }, // each at most half
        { { { 160, 120 }, {} }, 0 }, // one at the stream's own size: full decode throughout
        { { { 200, 120 } }, 0 }, // wider than half
        { { { 80, 60 } }, 2 }, // a quarter or less
        { { { 40, 30 }, { 82, 62 } }, 2 }, // no smaller than a quarter
        { { { 40, 30 }, { 83, 60 } }, 1 }, // one wider than a quarter
        { { { 8192, 30 } }, 0 }, // converted at the stream's own width
    };
    for (const auto& [sizes, lowres] : cases) {
        SCOPED_TRACE(QStringLiteral("first size %1x%2 of %3")
                         .arg(sizes.first().width())
                         .arg(sizes.first().height())
                         .arg(sizes.size())
                         .toStdString());
        VideoDecoder tiles;
        tiles.setOutputSizes(sizes);
        VideoDecoder full;
        full.setOutputSizes({ {} });
        int frames = 0;
        for (const MediaPacket& packet : packets) {
            const QList<VideoDecoder::Frame> got = tiles.decode(packet.body, packet.timestamp);
            const QList<VideoDecoder::Frame> reference = full.decode(packet.body, packet.timestamp);
            ASSERT_EQ(got.size(), reference.size());
            for (qsizetype f = 0; f < got.size(); ++f) {
                ++frames;
                EXPECT_EQ(got[f].streamSize, streamSize);
                EXPECT_EQ(got[f].timestamp, reference[f].timestamp);
                for (const QImage& picture : got[f].pictures) {
                    const QImage expected = reference[f].pictures.first().scaled(
                        picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    EXPECT_LT(greyDistance(picture, expected), 12) << frames;
                }
            }
        }
        EXPECT_EQ(frames, 14);
        EXPECT_EQ(tiles.lowres(), lowres);
    }
}

// Boxes larger than the stream get the stream's own size and share one picture; a smaller
// side is kept.
TEST(VideoDecoder, NoPictureIsConvertedBeyondTheStreamsOwnSize)
{
    const QList<MediaPacket> packets = testsupport::encodedPictures(2, streamSize);
    VideoDecoder decoder;
    decoder.setOutputSizes({ { 8192, 8192 }, { 4096, 4096 }, { 800, 100 }, {} });
    QList<VideoDecoder::Frame> frames;
    for (const MediaPacket& packet : packets)
        frames += decoder.decode(packet.body, packet.timestamp);
    ASSERT_EQ(frames.size(), 2);
    for (const VideoDecoder::Frame& frame : frames) {
        ASSERT_EQ(frame.pictures.size(), 2);
        EXPECT_EQ(frame.pictures[0].size(), streamSize);
        EXPECT_EQ(frame.pictures[1].size(), QSize(streamSize.width(), 100));
    }
}
