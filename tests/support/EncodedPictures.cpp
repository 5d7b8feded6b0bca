#include "support/EncodedPictures.h"

#include "media/SyntheticCamera.h"
#include "media/VideoEncoder.h"

namespace testsupport {

QList<MediaPacket> encodedPictures(int count, QSize size, int keyFrameInterval)
{
    VideoEncoderSettings settings;
    settings.size = size;
    settings.keyFrameInterval = keyFrameInterval;
    VideoEncoder encoder(settings);
    SyntheticCamera camera;
    camera.setMode(size, 15);
    QList<MediaPacket> packets;
    for (int i = 0; i < count; ++i)
        packets += encoder.encode(camera.draw(quint32(i) * 66), quint32(i) * 66);
    return packets;
}

} // namespace testsupport
