#pragma once

#include "classroom/SharedAudioSound.h"

#include <QStringList>

// A sound whose length and position the test sets; records the calls it gets
// ("load ADDRESS", "play 1500 0.5", "stop", "volume 0.5") and counts its channels.
class FakeSharedAudioSound : public SharedAudioSound {
    Q_OBJECT
public:
    using SharedAudioSound::SharedAudioSound;

    void load(const QString& address) override { calls << "load " + address; }
    double lengthMs() const override { return length; }
    void playFrom(double milliseconds, double volume) override;
    void stop() override;
    bool isPlaying() const override { return playing; }
    double positionMs() const override { return position; }
    void setVolume(double volume) override { calls << "volume " + QString::number(volume); }

    void playToTheEnd();

    QStringList calls;
    double length = 0;
    double position = 0;
    bool playing = false;
    int channels = 0;
};
