#include "support/GuardedPicture.h"

extern "C" {
#include <libavutil/mem.h>
}

#include <cstring>

namespace testsupport {

namespace {
constexpr qsizetype guardBytes = 4096;
constexpr uchar guardByte = 0xa5;
} // namespace

GuardedPicture::GuardedPicture(QSize size)
    : m_layout(PictureLayout::rgb32(size))
    , m_memory(static_cast<uchar*>(av_malloc(size_t(m_layout.bytes + guardBytes))))
    , m_image(m_memory.get(), size.width(), size.height(), m_layout.stride, QImage::Format_RGB32)
{
    std::memset(m_memory.get(), guardByte, size_t(m_layout.bytes + guardBytes));
}

qsizetype GuardedPicture::overrun() const
{
    for (qsizetype i = guardBytes; i > 0; --i) {
        if (m_memory.get()[m_layout.bytes + i - 1] != guardByte)
            return i;
    }
    return 0;
}

void GuardedPicture::Free::operator()(uchar* memory) const
{
    av_free(memory);
}

} // namespace testsupport
