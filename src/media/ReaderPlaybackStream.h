#pragma once

#include "media/PlaybackStream.h"
#include "media/ProgressiveReader.h"

// The playback stream on the progressive reader: http and https addresses only, loaded
// while they play, decoded on the reader's thread, sound to the machine's speaker.
class ReaderPlaybackStream : public PlaybackStream {
    Q_OBJECT
public:
    explicit ReaderPlaybackStream(QObject* parent = nullptr);

    void setBufferTime(double seconds) override { m_reader.setBufferTime(seconds); }
    void play(const QString& address) override;
    void pause() override { m_reader.pause(); }
    bool resume() override { return m_reader.resume(); }
    void seek(double seconds) override;
    void close() override { m_reader.close(); }
    void setVolume(double volume) override { m_reader.setVolume(volume); }

    double time() const override { return m_reader.time(); }
    qint64 bytesLoaded() const override { return m_reader.bytesLoaded(); }
    qint64 bytesTotal() const override { return m_reader.bytesTotal(); }

private:
    ProgressiveReader m_reader;
};
