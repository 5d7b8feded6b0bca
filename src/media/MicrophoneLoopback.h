#pragma once

#include "media/AudioDecoder.h"
#include "media/AudioSource.h"
#include "media/ProcessedMicrophone.h"
#include "media/SpeexEncoder.h"

#include <QObject>

#include <memory>

class SoundOutput;

// Lets the user hear a microphone as the room would: its sound is cleaned as for sending
// (echo and noise suppression, the gain), goes through the Speex codec at the
// publisher's quality and out of a sound output; its activity level is that of the
// cleaned sound. It holds the shared microphone while it lives, so a publisher or another
// loopback on the same device keeps running beside it, and its gain is its own.
class MicrophoneLoopback : public QObject {
    Q_OBJECT
public:
    static constexpr int encodeQuality = 6;
    static constexpr MicrophoneSettings settings { .echoSuppression = true,
        .noiseSuppressionDb = -30,
        .automaticGain = false,
        .gain = 80,
        .silenceLevel = 0,
        .silenceTimeoutMs = 2000 };

    MicrophoneLoopback(
        std::shared_ptr<AudioSource> microphone, SoundOutput& output, QObject* parent = nullptr);

    // 0 to 100, of the latest sound cleaned.
    int activityLevel() const { return m_microphone.activityLevel(); }

private:
    void loop(const AudioChunk& cleaned);

    ProcessedMicrophone m_microphone;
    SoundOutput& m_output;
    SpeexEncoder m_encoder { encodeQuality };
    AudioDecoder m_decoder;
};
