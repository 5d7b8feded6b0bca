#include "FrameConverter.h"

#include "media/PictureLayout.h"

FrameConverter::~FrameConverter()
{
    sws_freeContext(m_toFrame);
    sws_freeContext(m_toImage);
}

AvFramePtr FrameConverter::toFrame(const QImage& picture, QSize size)
{
    const QImage source
        = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    AvFramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    if (source.isNull() || size.isEmpty() || av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    m_toFrame = sws_getCachedContext(m_toFrame, source.width(), source.height(), AV_PIX_FMT_RGB32,
        size.width(), size.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_toFrame)
        return nullptr;
    const uint8_t* planes[] = { source.constBits() };
    const int strides[] = { int(source.bytesPerLine()) };
    sws_scale(m_toFrame, planes, strides, 0, source.height(), frame->data, frame->linesize);
    return frame;
}

QImage FrameConverter::toImage(const AVFrame* frame, QSize size)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    if (size.isEmpty())
        size = QSize(frame->width, frame->height);
    // Written while this converter holds the only reference, so bits() copies nothing.
    QImage& image = reusableImage(size);
    if (image.isNull() || !convertInto(frame, image))
        return {};
    return image;
}

bool FrameConverter::convertInto(const AVFrame* frame, QImage& target)
{
    const QSize size = target.size();
    if (!frame || frame->width <= 0 || frame->height <= 0 || size.isEmpty())
        return false;
    // Halving while the picture is at least twice the size asked for leaves the scaler a
    // small picture, or none at all: at exactly half, the conversion below only converts.
    for (FrameShrinker& shrinker : m_shrinkers) {
        if (frame->width < 2 * size.width() || frame->height < 2 * size.height()
            || !FrameShrinker::canHalve(frame))
            break;
        frame = shrinker.halve(frame);
        if (!frame)
            return false;
    }
    m_toImage
        = sws_getCachedContext(m_toImage, frame->width, frame->height, AVPixelFormat(frame->format),
            size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_toImage)
        return false;
    uint8_t* planes[] = { target.bits() };
    const int strides[] = { int(target.bytesPerLine()) };
    sws_scale(m_toImage, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return true;
}

// A picture handed out earlier that nobody holds any more is written again rather than
// a new one allocated for every frame.
QImage& FrameConverter::reusableImage(QSize size)
{
    for (QImage& image : m_images) {
        if (image.size() == size && image.isDetached())
            return image;
    }
    QImage& slot = m_images[m_nextImage];
    m_nextImage = (m_nextImage + 1) % m_images.size();
    const PictureLayout layout = PictureLayout::rgb32(size);
    auto* pixels = layout.bytes ? static_cast<uchar*>(av_malloc(size_t(layout.bytes))) : nullptr;
    slot = pixels ? QImage(
               pixels, size.width(), size.height(), layout.stride, QImage::Format_RGB32,
               [](void* data) { av_free(data); }, pixels)
                  : QImage();
    return slot;
}
