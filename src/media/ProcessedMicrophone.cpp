/*
 * Passes each chunk the device source captures through the processor and delivers the frames that
 * come back, which may be none or several.
 */
#include "ProcessedMicrophone.h"

ProcessedMicrophone::ProcessedMicrophone(
    std::shared_ptr<AudioSource> device, const MicrophoneSettings& settings, QObject* parent)
    : AudioSource(parent)
    , m_device(std::move(device))
    , m_processor(settings)
{
    connect(m_device.get(), &AudioSource::samplesCaptured, this, [this](const AudioChunk& chunk) {
        for (AudioChunk& frame : m_processor.process(chunk))
            deliver(std::move(frame));
    });
}
