#pragma once

#include "media/LiveDecoder.h"
#include "media/SoundOutput.h"

#include <QImage>
#include <QObject>

#include <memory>

class RtmpStream;

// Plays what a playing RtmpStream carries: its audio and video messages are decoded on a
// worker thread; pictures come back through pictureReady and sound goes to the
// receiver's own sound output, whose volume and peak are the stream's. Data messages are
// not its business.
class StreamReceiver : public QObject {
    Q_OBJECT
public:
    explicit StreamReceiver(RtmpStream* stream, QObject* parent = nullptr);
    ~StreamReceiver() override;

    double volume() const { return m_sound->volume(); }
    void setVolume(double volume) { m_sound->setVolume(volume); }
    // Left-channel peak, 0 to 1, of the sound playing now.
    double peak() const { return m_sound->peak(); }
    const SoundOutput& soundOutput() const { return *m_sound; }
    QSize pictureSize() const { return m_pictureSize; }

signals:
    // timestamp: the stream's, in milliseconds.
    void pictureReady(const QImage& picture, quint32 timestamp);
    // Before the first picture of a new size (the first picture of all included).
    void pictureSizeChanged(QSize size);

private:
    void onPicture(const QImage& picture, quint32 timestamp);

    std::unique_ptr<SoundOutput> m_sound;
    LiveDecoder m_decoder;
    QSize m_pictureSize;
};
