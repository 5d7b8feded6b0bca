#pragma once

#include "media/MediaPacket.h"
#include "media/VideoEncoderSettings.h"

#include <QList>
#include <QSize>

namespace testsupport {

// `count` pictures of the synthetic camera at `size`, 66 ms apart from `from`, with a key
// frame every `keyFrameInterval` pictures (H.264 starts with its sequence header).
QList<MediaPacket> encodedPictures(int count, QSize size,
    int keyFrameInterval = VideoEncoderSettings().keyFrameInterval, quint32 from = 0,
    VideoEncoderSettings::Codec codec = VideoEncoderSettings::Codec::SorensonH263);

} // namespace testsupport
