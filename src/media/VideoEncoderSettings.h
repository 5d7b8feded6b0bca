#pragma once

#include <QSize>

// What the publisher asks of its camera's encoder. A bitrate of 0 leaves the rate to the
// picture quality (0 to 100).
struct VideoEncoderSettings {
    enum class Codec { SorensonH263, H264 };

    Codec codec = Codec::SorensonH263;
    QSize size { 640, 480 };
    int fps = 15;
    int keyFrameInterval = 25;
    int quality = 80;
    int bitrate = 0; // bytes per second
};
