#include "StreamReceiver.h"

#include "rtmp/RtmpStream.h"

StreamReceiver::StreamReceiver(RtmpStream* stream, QObject* parent)
    : QObject(parent)
    , m_sound(SoundOutput::create())
{
    m_decoder.setSoundFormat(m_sound->sampleRate(), m_sound->channels());
    connect(stream, &RtmpStream::videoReceived, this, [this](const QByteArray& body, quint32 ts) {
        m_decoder.decode({ MediaPacket::Kind::Video, ts, body });
    });
    connect(stream, &RtmpStream::audioReceived, this, [this](const QByteArray& body, quint32 ts) {
        m_decoder.decode({ MediaPacket::Kind::Audio, ts, body });
    });
    connect(&m_decoder, &LiveDecoder::pictureDecoded, this, &StreamReceiver::onPicture);
    connect(&m_decoder, &LiveDecoder::soundDecoded, m_sound.get(), &SoundOutput::write);
}

StreamReceiver::~StreamReceiver() = default;

void StreamReceiver::onPicture(const QImage& picture, quint32 timestamp)
{
    if (picture.size() != m_pictureSize) {
        m_pictureSize = picture.size();
        emit pictureSizeChanged(m_pictureSize);
    }
    emit pictureReady(picture, timestamp);
}
