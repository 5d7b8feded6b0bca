#include "FrameShrinker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The sum of a sample pair read as one 16-bit word: masking and shifting split the two
// bytes whatever the byte order, and the vectoriser turns it into wide loads with no
// shuffles, where indexing the bytes one by one left it strided gathers.
int pairSum(const uint8_t* pair)
{
    uint16_t word;
    std::memcpy(&word, pair, sizeof word);
    return (word & 0xff) + (word >> 8);
}

// An odd last column or row of the source stands alone (it is repeated into its pair).
void halvePlane(const uint8_t* source, int sourceStride, int sourceWidth, int sourceHeight,
    uint8_t* target, int targetStride, int width, int height)
{
    const int pairs = std::min(width, sourceWidth / 2);
    for (int y = 0; y < height; ++y) {
        const uint8_t* top = source + ptrdiff_t(2 * y) * sourceStride;
        const uint8_t* bottom = 2 * y + 1 < sourceHeight ? top + sourceStride : top;
        uint8_t* out = target + ptrdiff_t(y) * targetStride;
        for (int x = 0; x < pairs; ++x)
            out[x] = uint8_t((pairSum(top + 2 * x) + pairSum(bottom + 2 * x) + 2) >> 2);
        for (int x = pairs; x < width; ++x)
            out[x] = uint8_t((top[2 * x] + bottom[2 * x] + 1) >> 1);
    }
}

} // namespace

bool FrameShrinker::canHalve(const AVFrame* frame)
{
    const auto format = AVPixelFormat(frame->format);
    return (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) && frame->width >= 4
        && frame->height >= 4;
}

const AVFrame* FrameShrinker::halve(const AVFrame* frame)
{
    if (!canHalve(frame))
        return nullptr;
    const int width = frame->width / 2;
    const int height = frame->height / 2;
    if (!m_half || m_half->width != width || m_half->height != height
        || m_half->format != frame->format) {
        m_half.reset(av_frame_alloc());
        m_half->format = frame->format;
        m_half->width = width;
        m_half->height = height;
        if (av_frame_get_buffer(m_half.get(), 0) < 0) {
            m_half.reset();
            return nullptr;
        }
    }
    m_half->color_range = frame->color_range;
    m_half->colorspace = frame->colorspace;
    halvePlane(frame->data[0], frame->linesize[0], frame->width, frame->height, m_half->data[0],
        m_half->linesize[0], width, height);
    const auto chroma = [](int luma) { return (luma + 1) / 2; };
    for (int plane = 1; plane < 3; ++plane)
        halvePlane(frame->data[plane], frame->linesize[plane], chroma(frame->width),
            chroma(frame->height), m_half->data[plane], m_half->linesize[plane], chroma(width),
            chroma(height));
    return m_half.get();
}
