#include "support/EncodedPictures.h"

#include "media/SyntheticCamera.h"
#include "media/VideoEncoder.h"

namespace testsupport {

QList<MediaPacket> encodedPictures(
    int count, QSize size, int keyFrameInterval, quint32 from, VideoEncoderSettings::Codec codec)
{
    VideoEncoderSettings settings;
    settings.codec = codec;
    settings.size = size;
    settings.keyFrameInterval = keyFrameInterval;
    VideoEncoder encoder(settings);
    SyntheticCamera camera;
    camera.setMode(size, 15);
    QList<MediaPacket> packets;
    for (int i = 0; i < count; ++i)
        packets += encoder.encode(camera.draw(from + quint32(i) * 66), from + quint32(i) * 66);
    return packets;
}

} // namespace testsupport
