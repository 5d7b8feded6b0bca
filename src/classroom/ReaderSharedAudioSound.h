#pragma once

#include "classroom/SharedAudioSound.h"
#include "media/ProgressiveReader.h"

// The shared audio player's sound on the progressive reader: loaded over http or https
// while it plays, decoded on the reader's thread, out through the machine's speaker.
class ReaderSharedAudioSound : public SharedAudioSound {
    Q_OBJECT
public:
    explicit ReaderSharedAudioSound(QObject* parent = nullptr);

    void load(const QString& address) override;
    double lengthMs() const override;
    void playFrom(double milliseconds, double volume) override;
    void stop() override;
    bool isPlaying() const override { return m_playing; }
    double positionMs() const override;
    void setVolume(double volume) override { m_reader.setVolume(volume); }

private:
    ProgressiveReader m_reader;
    bool m_playing = false;
};
