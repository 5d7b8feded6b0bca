#pragma once

#include "media/MediaPacket.h"
#include "media/VideoEncoderSettings.h"

#include <QList>
#include <QSize>

namespace testsupport {

// `count` H.263 pictures of the synthetic camera at `size`, 66 ms apart from `from`, with
// a key frame every `keyFrameInterval` pictures.
QList<MediaPacket> encodedPictures(int count, QSize size,
    int keyFrameInterval = VideoEncoderSettings().keyFrameInterval, quint32 from = 0);

} // namespace testsupport
