// FFmpeg is not built with the address sanitizer, so writes its scaler makes past a
// buffer go unseen there: this program runs unsanitized and looks at guards instead.
#include "media/FlvVideoTag.h"
#include "media/FrameConverter.h"
#include "media/PacketDecoder.h"

#include "support/EncodedPictures.h"
#include "support/GuardedPicture.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

AvFramePtr yuvFrame(QSize size)
{
    AvFramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? (size.height() + 1) / 2 : size.height();
        std::memset(frame->data[plane], 60 + 50 * plane, size_t(frame->linesize[plane]) * rows);
    }
    return frame;
}

// Converts into a guarded picture of `size` and gives the bytes written past its memory.
qsizetype overrunConverting(FrameConverter& converter, const AVFrame* frame, QSize size)
{
    testsupport::GuardedPicture picture(size);
    EXPECT_TRUE(converter.convertInto(frame, picture.image()));
    return picture.overrun();
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

// The scaler's vector code writes pixels in groups; at many widths the last group runs
// past the row. Every width, at the same size (colour conversion only), from twice and
// four times the size (halved first) and from a stream's usual size (scaled), stays
// inside the picture's memory.
TEST(FrameConverter, WritesNoByteBehindThePicturesMemoryAtAnyWidth)
{
    const int heights[] = { 1, 2, 3, 17, 110 };
    for (int width = 2; width <= 256; ++width) {
        for (int height : heights) {
            const QSize size(width, height);
            const QSize sources[] = { size, size * 2, size * 4, { 320, 240 } };
            for (const QSize& source : sources) {
                SCOPED_TRACE((sizeText(source) + " to " + sizeText(size)).toStdString());
                FrameConverter converter;
                const AvFramePtr frame = yuvFrame(source);
                ASSERT_EQ(overrunConverting(converter, frame.get(), size), 0);
            }
        }
    }
}

// As a viewer gets them: a peer's H.263 key frame of each width, decoded at full and
// (as small tiles have it) at half size, shown at the stream's full, half and quarter size.
TEST(FrameConverter, DecodedPicturesAtEveryWidthStayInsideThePicturesMemory)
{
    const int heights[] = { 16, 110 };
    for (int width = 2; width <= 256; width += 2) {
        for (int height : heights) {
            const QSize stream(width, height);
            const QList<MediaPacket> packets = testsupport::encodedPictures(1, stream);
            ASSERT_EQ(packets.size(), 1) << sizeText(stream).toStdString();
            const auto tag = FlvVideoTag::parse(packets.first().body);
            ASSERT_TRUE(tag);
            for (int lowres = 0; lowres <= 1; ++lowres) {
                PacketDecoder decoder;
                ASSERT_TRUE(decoder.open(
                    "flv", {}, [lowres](AVCodecContext* context) { context->lowres = lowres; }));
                const std::vector<AvFramePtr> frames = decoder.decode(tag->data, 0, 0, true);
                ASSERT_EQ(frames.size(), 1u);
                for (int divisor : { 1, 2, 4 }) {
                    const QSize shown(std::max(1, width / divisor), std::max(1, height / divisor));
                    if (lowres && divisor == 1)
                        continue; // half-size decoding only serves tiles of half or less
                    SCOPED_TRACE((sizeText(stream) + " decoded at lowres " + QString::number(lowres)
                        + " shown at " + sizeText(shown))
                                     .toStdString());
                    FrameConverter converter;
                    ASSERT_EQ(overrunConverting(converter, frames.front().get(), shown), 0);
                }
            }
        }
    }
}
