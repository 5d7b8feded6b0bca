#pragma once

#include "media/AudioSource.h"
#include "media/MicrophoneProcessor.h"

#include <memory>

// A microphone with its sound cleaned for sending: the device's sound through a
// MicrophoneProcessor of its own, delivered as the processor's 20 ms frames. The device
// source stays shared with its other consumers, which hear it unprocessed.
class ProcessedMicrophone : public AudioSource {
    Q_OBJECT
public:
    ProcessedMicrophone(std::shared_ptr<AudioSource> device, const MicrophoneSettings& settings,
        QObject* parent = nullptr);

    const MicrophoneProcessor& processor() const { return m_processor; }

private:
    std::shared_ptr<AudioSource> m_device;
    MicrophoneProcessor m_processor;
};
