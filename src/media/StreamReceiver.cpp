#include "StreamReceiver.h"

#include "rtmp/RtmpStream.h"

StreamReceiver::StreamReceiver(RtmpStream* stream, QObject* parent)
    : QObject(parent)
{
    connect(stream, &RtmpStream::videoReceived, this, [this](const QByteArray& body, quint32 ts) {
        m_decoder.decode({ MediaPacket::Kind::Video, ts, body });
    });
    connect(stream, &RtmpStream::audioReceived, this, [this](const QByteArray& body, quint32 ts) {
        m_decoder.decode({ MediaPacket::Kind::Audio, ts, body });
    });
    connect(&m_decoder, &LiveDecoder::pictureDecoded, this, &StreamReceiver::onPicture);
    setVolume(1);
}

StreamReceiver::~StreamReceiver() = default;

void StreamReceiver::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    m_decoder.setSoundEnabled(m_volume > 0);
    if (m_volume <= 0) {
        m_sound.reset();
        return;
    }
    if (!m_sound) {
        m_sound = SoundOutput::create();
        m_decoder.setSoundFormat(m_sound->sampleRate(), m_sound->channels());
        connect(&m_decoder, &LiveDecoder::soundDecoded, m_sound.get(), &SoundOutput::write);
    }
    m_sound->setVolume(m_volume);
}

void StreamReceiver::onPicture(const QImage& picture, QSize streamSize, quint32 timestamp)
{
    if (streamSize != m_pictureSize) {
        m_pictureSize = streamSize;
        emit pictureSizeChanged(m_pictureSize);
    }
    emit pictureReady(picture, timestamp);
}
