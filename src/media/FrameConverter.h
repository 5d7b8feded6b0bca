#pragma once

#include "media/AvPointers.h"

#include <QImage>

// Pictures between Qt and the codecs: a QImage scaled into a YUV 4:2:0 frame for an
// encoder, and any decoded frame into a QImage. Keeps one scaler per direction and
// rebuilds it only when sizes or formats change.
class FrameConverter {
public:
    FrameConverter() = default;
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;
    ~FrameConverter();

    AvFramePtr toFrame(const QImage& picture, QSize size);
    // size: the picture's; empty keeps the frame's own.
    QImage toImage(const AVFrame* frame, QSize size = {});

private:
    SwsContext* m_toFrame = nullptr;
    SwsContext* m_toImage = nullptr;
};
