#pragma once

#include "media/AvPointers.h"
#include "media/FrameShrinker.h"

#include <QImage>

#include <array>

// Pictures between Qt and the codecs: a QImage scaled into a YUV 4:2:0 frame for an
// encoder, and any decoded frame into a QImage. Keeps one scaler per direction and
// rebuilds it only when sizes or formats change. The pictures it hands out are written
// again once their last holder lets go of them.
class FrameConverter {
public:
    FrameConverter() = default;
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;
    ~FrameConverter();

    AvFramePtr toFrame(const QImage& picture, QSize size);
    // size: the picture's; empty keeps the frame's own.
    QImage toImage(const AVFrame* frame, QSize size = {});
    // Into a picture of the size wanted whose memory is laid out as PictureLayout::rgb32
    // gives: the scaler writes past the rows' pixels, up to the end of that memory.
    bool convertInto(const AVFrame* frame, QImage& target);

private:
    QImage& reusableImage(QSize size);

    SwsContext* m_toFrame = nullptr;
    SwsContext* m_toImage = nullptr;
    std::array<FrameShrinker, 3> m_shrinkers; // down to an eighth of the decoded size
    std::array<QImage, 3> m_images;
    size_t m_nextImage = 0;
};
