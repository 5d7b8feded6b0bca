#include "PictureLayout.h"

extern "C" {
#include <libavcodec/defs.h>
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>

namespace {
// The widest group of pixels the scaler writes at once here: 16 pixels of 4 bytes.
constexpr int widestGroup = 64;
} // namespace

PictureLayout PictureLayout::rgb32(QSize size)
{
    if (size.isEmpty() || av_image_check_size(size.width(), size.height(), 0, nullptr) < 0)
        return {};
    const int alignment = std::max(int(av_cpu_max_align()), widestGroup);
    const int linesize = av_image_get_linesize(AV_PIX_FMT_RGB32, size.width(), 0);
    if (linesize <= 0)
        return {};
    const int stride = FFALIGN(linesize, alignment);
    return { stride, qsizetype(stride) * size.height() + AV_INPUT_BUFFER_PADDING_SIZE };
}
