#include "LiveDecoder.h"

#include "media/AudioDecoder.h"
#include "media/VideoDecoder.h"

struct LiveDecoder::Codecs {
    VideoDecoder video;
    AudioDecoder audio;
};

LiveDecoder::LiveDecoder(QObject* parent)
    : QObject(parent)
    , m_codecs(std::make_shared<Codecs>())
{
}

LiveDecoder::~LiveDecoder() = default;

void LiveDecoder::setSoundFormat(int sampleRate, int channels)
{
    m_worker.post([codecs = m_codecs, sampleRate, channels] {
        codecs->audio.setOutput(sampleRate, channels);
    });
}

void LiveDecoder::decode(const MediaPacket& packet)
{
    m_worker.post([this, codecs = m_codecs, packet] {
        if (packet.kind == MediaPacket::Kind::Video) {
            for (const VideoDecoder::Frame& frame :
                codecs->video.decode(packet.body, packet.timestamp))
                QMetaObject::invokeMethod(
                    this, [this, frame] { emit pictureDecoded(frame.picture, frame.timestamp); },
                    Qt::QueuedConnection);
            return;
        }
        for (const AudioChunk& chunk : codecs->audio.decode(packet.body, packet.timestamp))
            QMetaObject::invokeMethod(
                this, [this, chunk] { emit soundDecoded(chunk); }, Qt::QueuedConnection);
    });
}
