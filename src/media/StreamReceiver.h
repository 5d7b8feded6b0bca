#pragma once

#include "media/LiveDecoder.h"
#include "media/SoundOutput.h"
#include "media/VideoDecodeGroup.h"

#include <QImage>
#include <QObject>

#include <memory>

class RtmpStream;

// Plays what a playing RtmpStream carries: its audio and video messages are decoded on
// worker threads; pictures come back through pictureReady, converted to the picture
// size asked for, and sound goes to the receiver's own sound output, whose volume and
// peak are the stream's. Receivers made with the same key play the same stream and
// decode its video once between them (see VideoDecodeGroup). At volume 0 the receiver
// holds no sound output and no sound decoder, so a muted copy costs nothing for sound.
// Data messages are not its business.
class StreamReceiver : public QObject {
    Q_OBJECT
public:
    // sharedVideoKey: what names the stream among the receivers of this process (its
    // address); empty: video decoded for this receiver alone. volume: as setVolume, from
    // the start, so a receiver made muted never opens a sound output.
    explicit StreamReceiver(RtmpStream* stream, const QString& sharedVideoKey = {},
        double volume = 1, QObject* parent = nullptr);
    ~StreamReceiver() override;

    double volume() const { return m_volume; }
    void setVolume(double volume);
    bool isAudible() const { return bool(m_sound); }
    // Left-channel peak, 0 to 1, of the sound playing now.
    double peak() const { return m_sound ? m_sound->peak() : 0; }
    // The box pictures are shown in; they are delivered at ConversionSize of it, never
    // larger than the stream's own size; empty: the stream's own.
    void setPictureSize(QSize size) { m_video->setSize(m_member, size); }
    // The stream's picture size, whatever size pictures are delivered in.
    QSize pictureSize() const { return m_pictureSize; }
    // The video decoder, shared with the other receivers of the same key.
    LiveDecoder& decoder() { return m_video->decoder(); }

signals:
    // timestamp: the stream's, in milliseconds.
    void pictureReady(const QImage& picture, quint32 timestamp);
    // Before the first picture of a new stream size (the first picture of all included).
    void pictureSizeChanged(QSize size);

private:
    void onPicture(const QImage& picture, QSize streamSize, quint32 timestamp);

    std::shared_ptr<VideoDecodeGroup> m_video;
    int m_member = 0;
    std::unique_ptr<LiveDecoder> m_soundDecoder;
    std::unique_ptr<SoundOutput> m_sound;
    double m_volume = 0;
    QSize m_pictureSize;
};
