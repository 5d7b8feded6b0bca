/*
 * Turns each picture or sound chunk into a job on one worker, which runs them in posting order and
 * sends every resulting packet back as a queued packetReady. The encoders are created and used
 * only inside those jobs, so they need no lock; the picture count is atomic because both threads
 * change it.
 */
#include "LiveEncoder.h"

#include "media/SpeexEncoder.h"
#include "media/VideoEncoder.h"

#include <atomic>

namespace {
constexpr int maxQueuedPictures = 2;
}

struct LiveEncoder::Codecs {
    VideoEncoderSettings videoSettings;
    int speexQuality = 6;
    std::unique_ptr<VideoEncoder> video;
    std::unique_ptr<SpeexEncoder> audio;
    std::atomic<int> queuedPictures { 0 };
};

LiveEncoder::LiveEncoder(const VideoEncoderSettings& video, int speexQuality, QObject* parent)
    : QObject(parent)
    , m_videoSettings(video)
    , m_codecs(std::make_shared<Codecs>())
{
    m_codecs->videoSettings = video;
    m_codecs->speexQuality = speexQuality;
}

LiveEncoder::~LiveEncoder() = default;

void LiveEncoder::encodeVideo(const QImage& picture, quint32 timestamp)
{
    // With one picture being encoded and two waiting, the next is dropped. A decrement by the
    // worker between this test and the increment only lowers the count.
    if (m_codecs->queuedPictures >= maxQueuedPictures)
        return;
    ++m_codecs->queuedPictures;
    m_worker.post([this, codecs = m_codecs, picture, timestamp] {
        // Counted down as the job starts, so the limit covers waiting pictures and not the one
        // being encoded.
        --codecs->queuedPictures;
        if (!codecs->video)
            codecs->video = std::make_unique<VideoEncoder>(codecs->videoSettings);
        for (const MediaPacket& packet : codecs->video->encode(picture, timestamp))
            QMetaObject::invokeMethod(
                this, [this, packet] { emit packetReady(packet); }, Qt::QueuedConnection);
    });
}

void LiveEncoder::encodeAudio(const AudioChunk& chunk)
{
    m_worker.post([this, codecs = m_codecs, chunk] {
        if (!codecs->audio)
            codecs->audio = std::make_unique<SpeexEncoder>(codecs->speexQuality);
        for (const MediaPacket& packet : codecs->audio->encode(chunk))
            QMetaObject::invokeMethod(
                this, [this, packet] { emit packetReady(packet); }, Qt::QueuedConnection);
    });
}
