#pragma once

#include "media/AvPointers.h"

#include <QSize>

// Shrinks a YUV 4:2:0 picture to half its width and height, each sample the mean of a
// 2×2 block, into a frame it keeps from picture to picture. Halving first and leaving
// only a small remainder to the scaler costs a fraction of scaling a large decoded
// picture down to a tile in one step, and the box mean is the smoother downscale too.
class FrameShrinker {
public:
    static bool canHalve(const AVFrame* frame);
    // The halved picture, valid until the next call; null when the frame can't be halved.
    const AVFrame* halve(const AVFrame* frame);

private:
    AvFramePtr m_half;
};
