#include "media/FrameConverter.h"
#include "media/FrameShrinker.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// A YUV 4:2:0 frame whose luma is a one-pixel checkerboard of `dark` and `light` and
// whose chroma is neutral: any 2×2 block means the same grey.
AvFramePtr checkerboard(QSize size, int dark, int light)
{
    AvFramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            frame->data[0][y * frame->linesize[0] + x] = uint8_t((x + y) % 2 ? light : dark);
    for (int plane = 1; plane < 3; ++plane)
        for (int y = 0; y < (size.height() + 1) / 2; ++y)
            memset(frame->data[plane] + y * frame->linesize[plane], 128,
                size_t(frame->linesize[plane]));
    return frame;
}

// The grey a converter gives for one flat luma value.
int greyOf(int luma)
{
    FrameConverter converter;
    const AvFramePtr flat = checkerboard({ 16, 16 }, luma, luma);
    return qGray(converter.toImage(flat.get()).pixel(8, 8));
}

} // namespace

// Halving takes the mean of each 2x2 block: a checkerboard becomes one flat grey, where
// picking one pixel of four would keep black or white. Odd sizes keep their last
// column and row, so no output pixel is left unwritten.
TEST(FrameConverter, ShrinksByBlockMeansToEverySize)
{
    struct Case {
        QSize source;
        QSize target;
    };
    const Case cases[] = {
        { { 640, 480 }, { 320, 240 } }, // exactly half: halving and converting only
        { { 640, 480 }, { 256, 192 } }, // halved, then scaled the rest of the way
        { { 640, 480 }, { 80, 60 } }, // halved three times
        { { 641, 481 }, { 320, 240 } }, // odd edges
        { { 643, 479 }, { 161, 119 } }, { { 640, 480 }, { 640, 480 } }, // no halving at all
    };
    const int expected = greyOf((16 + 235 + 1) / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 to %3x%4")
                         .arg(c.source.width())
                         .arg(c.source.height())
                         .arg(c.target.width())
                         .arg(c.target.height())
                         .toStdString());
        FrameConverter converter;
        const AvFramePtr frame = checkerboard(c.source, 16, 235);
        const QImage picture = converter.toImage(frame.get(), c.target);
        ASSERT_EQ(picture.size(), c.target);
        if (c.source == c.target)
            continue; // the checkerboard stays
        int lowest = 255;
        int highest = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = qGray(picture.pixel(x, y));
                lowest = std::min(lowest, grey);
                highest = std::max(highest, grey);
            }
        EXPECT_NEAR(lowest, expected, 3);
        EXPECT_NEAR(highest, expected, 3);
    }
}

TEST(FrameConverter, HalvesOnlyFourTwoZeroPictures)
{
    AvFramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGR24;
    frame->width = 64;
    frame->height = 64;
    EXPECT_FALSE(FrameShrinker::canHalve(frame.get()));
    FrameShrinker shrinker;
    EXPECT_EQ(shrinker.halve(frame.get()), nullptr);
    const AvFramePtr yuv = checkerboard({ 64, 48 }, 16, 16);
    const AVFrame* half = shrinker.halve(yuv.get());
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(QSize(half->width, half->height), QSize(32, 24));
}

// Every halved sample is the rounded mean of its 2x2 block (of its column or row pair at
// an odd edge), in each plane, whatever the widths: the wide loop and its tail agree.
TEST(FrameConverter, HalvesEverySampleToItsBlockMean)
{
    const QSize sizes[] = { { 4, 4 }, { 64, 48 }, { 70, 50 }, { 67, 33 }, { 641, 481 } };
    for (const QSize size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        AvFramePtr frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = size.width();
        frame->height = size.height();
        ASSERT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
        uint32_t noise = 12345;
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < frame->linesize[plane] * ((size.height() + 1) / (plane ? 2 : 1));
                 ++i)
                frame->data[plane][i] = uint8_t((noise = noise * 1664525u + 1013904223u) >> 24);
        FrameShrinker shrinker;
        const AVFrame* half = shrinker.halve(frame.get());
        ASSERT_NE(half, nullptr);
        for (int plane = 0; plane < 3; ++plane) {
            const auto planeSize = [plane](int luma) { return plane ? (luma + 1) / 2 : luma; };
            const int sourceWidth = planeSize(size.width());
            const int sourceHeight = planeSize(size.height());
            const auto at = [&](int x, int y) {
                return int(frame->data[plane][std::min(y, sourceHeight - 1) * frame->linesize[plane]
                    + std::min(x, sourceWidth - 1)]);
            };
            int wrong = 0;
            for (int y = 0; y < planeSize(half->height); ++y)
                for (int x = 0; x < planeSize(half->width); ++x) {
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1)
                        + at(2 * x + 1, 2 * y + 1);
                    wrong += half->data[plane][y * half->linesize[plane] + x] != (sum + 2) >> 2;
                }
            EXPECT_EQ(wrong, 0) << "plane " << plane;
        }
    }
}

// Pictures are written again only once nobody holds them: a picture still shown keeps
// its pixels while the next ones are converted, and a released one is reused.
TEST(FrameConverter, NeverWritesAPictureSomeoneStillHolds)
{
    FrameConverter converter;
    const AvFramePtr darkFrame = checkerboard({ 64, 48 }, 16, 16);
    const AvFramePtr lightFrame = checkerboard({ 64, 48 }, 235, 235);
    const QImage shown = converter.toImage(darkFrame.get(), { 32, 24 });
    const int dark = qGray(shown.pixel(5, 5));
    const uchar* released = nullptr;
    for (int i = 0; i < 5; ++i) {
        const QImage next = converter.toImage(lightFrame.get(), { 32, 24 });
        EXPECT_GT(qGray(next.pixel(5, 5)), dark + 100);
        EXPECT_NE(next.constBits(), shown.constBits());
        released = next.constBits();
    }
    EXPECT_EQ(qGray(shown.pixel(5, 5)), dark);
    // Only the held picture and the converter's own references remain.
    const QImage again = converter.toImage(lightFrame.get(), { 32, 24 });
    EXPECT_EQ(again.constBits(), released);
}
