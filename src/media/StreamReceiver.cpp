/*
 * Splits a stream's messages: video goes to a decode group under this receiver's member id, audio
 * to a private decoder that feeds a sound output. setVolume() creates and drops that audio pair,
 * so the volume also decides whether audio is decoded at all.
 */
#include "StreamReceiver.h"

#include "rtmp/RtmpStream.h"

StreamReceiver::StreamReceiver(
    RtmpStream* stream, const QString& sharedVideoKey, double volume, QObject* parent)
    : QObject(parent)
    , m_video(VideoDecodeGroup::join(sharedVideoKey))
{
    m_member = m_video->add({}, [this](const QImage& picture, QSize streamSize, quint32 ts) {
        onPicture(picture, streamSize, ts);
    });
    connect(stream, &RtmpStream::videoReceived, this, [this](const QByteArray& body, quint32 ts) {
        m_video->decode(m_member, { MediaPacket::Kind::Video, ts, body });
    });
    connect(stream, &RtmpStream::audioReceived, this, [this](const QByteArray& body, quint32 ts) {
        // There is no decoder at volume 0, and audio messages are then dropped.
        if (m_soundDecoder)
            m_soundDecoder->decode({ MediaPacket::Kind::Audio, ts, body });
    });
    setVolume(volume);
}

StreamReceiver::~StreamReceiver()
{
    // Other receivers can keep the group alive, and its callback captures this object, so the
    // member must be removed here.
    m_video->remove(m_member);
}

void StreamReceiver::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_volume <= 0) {
        m_soundDecoder.reset();
        m_sound.reset();
        return;
    }
    // Only a rise from 0 builds the pair; going from 0.5 to 0.8 keeps both and changes just the
    // level.
    if (!m_sound) {
        m_sound = SoundOutput::create();
        m_soundDecoder = std::make_unique<LiveDecoder>();
        m_soundDecoder->setPictureSizes({});
        m_soundDecoder->setSoundFormat(m_sound->sampleRate(), m_sound->channels());
        connect(
            m_soundDecoder.get(), &LiveDecoder::soundDecoded, m_sound.get(), &SoundOutput::write);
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
