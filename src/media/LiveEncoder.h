#pragma once

#include "media/AudioChunk.h"
#include "media/MediaPacket.h"
#include "media/MediaWorker.h"
#include "media/VideoEncoderSettings.h"

#include <QImage>
#include <QObject>

#include <memory>

class SpeexEncoder;
class VideoEncoder;

// The publisher's encoders on a worker thread: pictures and sound go in from the event
// thread, FLV tag bodies come back on it through packetReady. The encoders are made on
// first use, so a stream without a camera never opens a video encoder. A picture that
// arrives while the worker is still behind is dropped rather than queued, so the delay
// of a live stream stays bounded.
class LiveEncoder : public QObject {
    Q_OBJECT
public:
    LiveEncoder(const VideoEncoderSettings& video, int speexQuality, QObject* parent = nullptr);
    ~LiveEncoder() override;

    const VideoEncoderSettings& videoSettings() const { return m_videoSettings; }

    void encodeVideo(const QImage& picture, quint32 timestamp);
    void encodeAudio(const AudioChunk& chunk);

signals:
    void packetReady(const MediaPacket& packet);

private:
    struct Codecs;

    VideoEncoderSettings m_videoSettings;
    std::shared_ptr<Codecs> m_codecs;
    MediaWorker m_worker; // last, so it stops before the rest goes
};
