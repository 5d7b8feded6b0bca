#pragma once

#include "media/AudioChunk.h"
#include "media/PeakMeter.h"

#include <QObject>

// A microphone as its consumers see it: 16 kHz mono 16-bit sound (what FLV's Speex
// carries) with its capture time, a gain, and an activity level of 0 to 100. One source
// serves every consumer of its device, so a gain set by one applies to all.
class AudioSource : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 16000;

    int activityLevel() const { return m_meter.activity(); }
    int gain() const { return m_gain; }
    // 0 to 100; 50 leaves the sound as it is captured.
    void setGain(int gain) { m_gain = std::clamp(gain, 0, 100); }

signals:
    void samplesCaptured(const AudioChunk& chunk);

protected:
    explicit AudioSource(QObject* parent = nullptr);
    void deliver(AudioChunk chunk);

private:
    PeakMeter m_meter;
    int m_gain = 50;
};
