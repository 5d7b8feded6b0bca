#pragma once

#include "media/AudioDecoder.h"
#include "media/AudioSource.h"
#include "media/PeakMeter.h"
#include "media/SpeexEncoder.h"

#include <QObject>

#include <memory>

class SoundOutput;

// Lets the user hear a microphone as the room would: its sound goes through the Speex
// codec at the publisher's quality and out of a sound output, and its activity level is
// that of the sound sent, after the gain. It holds the shared microphone while it
// lives, so a publisher or another loopback on the same device keeps running beside it.
class MicrophoneLoopback : public QObject {
    Q_OBJECT
public:
    static constexpr int encodeQuality = 6;

    MicrophoneLoopback(
        std::shared_ptr<AudioSource> microphone, SoundOutput& output, QObject* parent = nullptr);

    // 0 to 100, of the latest sound captured.
    int activityLevel() const { return m_meter.activity(); }

private:
    void loop(const AudioChunk& captured);

    std::shared_ptr<AudioSource> m_microphone;
    SoundOutput& m_output;
    SpeexEncoder m_encoder { encodeQuality };
    AudioDecoder m_decoder;
    PeakMeter m_meter;
};
