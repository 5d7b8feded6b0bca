#pragma once

#include "media/AudioChunk.h"
#include "media/MediaPacket.h"
#include "media/MediaWorker.h"

#include <QImage>
#include <QObject>

#include <memory>

// A player's decoders on a worker thread: FLV tag bodies go in from the event thread,
// pictures and sound in the sound output's format come back on it.
class LiveDecoder : public QObject {
    Q_OBJECT
public:
    explicit LiveDecoder(QObject* parent = nullptr);
    ~LiveDecoder() override;

    // The rate and channel count sound is delivered in; 0 keeps the stream's own.
    void setSoundFormat(int sampleRate, int channels);
    void decode(const MediaPacket& packet);

signals:
    void pictureDecoded(const QImage& picture, quint32 timestamp);
    void soundDecoded(const AudioChunk& chunk);

private:
    struct Codecs;

    std::shared_ptr<Codecs> m_codecs;
    MediaWorker m_worker; // last, so it stops before the rest goes
};
