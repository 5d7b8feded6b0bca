#include "StreamSender.h"

#include "media/FrameClock.h"
#include "media/PublishMetadata.h"
#include "rtmp/Amf0Value.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

StreamSender::StreamSender(
    RtmpStream* stream, const VideoEncoderSettings& video, int speexQuality, QObject* parent)
    : QObject(parent)
    , m_stream(stream)
    , m_encoder(video, speexQuality)
{
    connect(stream, &RtmpStream::status, this, &StreamSender::onStatus);
    connect(&m_encoder, &LiveEncoder::packetReady, this, &StreamSender::send);
}

StreamSender::~StreamSender()
{
    detachCamera();
    detachMicrophone();
}

void StreamSender::setCamera(std::shared_ptr<VideoSource> camera)
{
    const bool attached = m_cameraAttached;
    detachCamera();
    m_camera = std::move(camera);
    if (m_camera) {
        const VideoEncoderSettings& settings = m_encoder.videoSettings();
        m_camera->setMode(settings.size, settings.fps);
    }
    if (attached)
        attachCamera();
}

void StreamSender::setMicrophone(std::shared_ptr<AudioSource> microphone)
{
    const bool attached = m_microphoneAttached;
    detachMicrophone();
    m_microphone = std::move(microphone);
    if (attached)
        attachMicrophone();
}

void StreamSender::attachCamera()
{
    if (!m_camera)
        return;
    m_cameraAttached = true;
    connectCamera();
}

void StreamSender::detachCamera()
{
    m_cameraAttached = false;
    disconnect(m_cameraLink);
    m_cameraLink = {};
}

void StreamSender::attachMicrophone()
{
    if (!m_microphone)
        return;
    m_microphoneAttached = true;
    connectMicrophone();
}

void StreamSender::detachMicrophone()
{
    m_microphoneAttached = false;
    disconnect(m_microphoneLink);
    m_microphoneLink = {};
}

// Sources feed the encoder only while publishing: before then the server would drop the
// packets, and the first of them (H.264's sequence header) must not be lost.
void StreamSender::connectCamera()
{
    if (!m_publishing || !m_cameraAttached || m_cameraLink)
        return;
    m_cameraLink = connect(
        m_camera.get(), &VideoSource::frameCaptured, &m_encoder, &LiveEncoder::encodeVideo);
}

void StreamSender::connectMicrophone()
{
    if (!m_publishing || !m_microphoneAttached || m_microphoneLink)
        return;
    m_microphoneLink = connect(
        m_microphone.get(), &AudioSource::samplesCaptured, &m_encoder, &LiveEncoder::encodeAudio);
}

void StreamSender::onStatus(const QString& code)
{
    if (code == RtmpStatus::PublishStart)
        startPublishing();
}

// Every start carries the metadata, a server's repeated start too: a player that joins
// after it must learn the picture size again.
void StreamSender::startPublishing()
{
    if (!m_stream)
        return;
    if (!m_publishing) {
        m_publishing = true;
        m_startTime = FrameClock::now();
    }
    const QSize size = m_camera ? m_camera->size() : m_metadataSize;
    if (!size.isEmpty()) {
        std::vector<Amf0Property> fields;
        for (const auto& [name, value] : PublishMetadata::fields(size))
            fields.push_back({ name, Amf0Value::number(value) });
        m_stream->sendMetaData(Amf0Value::object(std::move(fields)));
    }
    connectCamera();
    connectMicrophone();
}

void StreamSender::send(const MediaPacket& packet)
{
    if (!m_stream)
        return;
    // Sound captured just before the start (the first piece of a microphone's buffer)
    // is stamped with the start itself.
    const quint32 timestamp
        = quint32(std::max<qint64>(0, FrameClock::elapsed(m_startTime, packet.timestamp)));
    if (packet.kind == MediaPacket::Kind::Video)
        m_stream->sendVideo(packet.body, timestamp);
    else
        m_stream->sendAudio(packet.body, timestamp);
}
