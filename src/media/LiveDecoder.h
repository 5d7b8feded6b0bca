#pragma once

#include "media/AudioChunk.h"
#include "media/DecodeQueue.h"
#include "media/MediaPacket.h"
#include "media/MediaWorker.h"

#include <QImage>
#include <QObject>

#include <memory>

// A player's decoders on a worker thread: FLV tag bodies go in from the event thread,
// pictures and sound in the sound output's format come back on it. Packets wait in a
// bounded queue that drops pictures up to the next key frame when decoding falls behind.
// Pictures are converted once, on the worker, straight to each size they are painted at;
// sound is not decoded at all while it is switched off.
class LiveDecoder : public QObject {
    Q_OBJECT
public:
    explicit LiveDecoder(QObject* parent = nullptr);
    ~LiveDecoder() override;

    // The rate and channel count sound is delivered in; 0 keeps the stream's own.
    void setSoundFormat(int sampleRate, int channels);
    // Off: sound packets are dropped without decoding.
    void setSoundEnabled(bool enabled);
    // The size pictures are delivered in; empty keeps the stream's own.
    void setPictureSize(QSize size) { setPictureSizes({ size }); }
    // Every decoded picture is delivered once in each of these sizes.
    void setPictureSizes(const QList<QSize>& sizes);
    // Pictures are dropped up to the next key frame: what follows comes from another
    // copy of the stream, which the pictures decoded so far can't be references for.
    void restartAtKeyFrame();
    // Each picture costs at least this long to decode: harnesses stand in for a slow
    // machine with it.
    void setMinimumDecodeTime(int ms);
    void decode(const MediaPacket& packet);
    qint64 droppedPackets() const;

signals:
    // Once per picture size asked for. streamSize: the size the stream's pictures have,
    // before conversion.
    void pictureDecoded(const QImage& picture, QSize streamSize, quint32 timestamp);
    void soundDecoded(const AudioChunk& chunk);

private:
    struct Codecs;

    void drain();

    std::shared_ptr<Codecs> m_codecs;
    MediaWorker m_worker; // last, so it stops before the rest goes
};
