/*
 * Sends each cleaned chunk through the encoder, the decoder and into the output within one call,
 * keeping no queue of its own.
 */
#include "MicrophoneLoopback.h"

#include "media/SoundOutput.h"

MicrophoneLoopback::MicrophoneLoopback(
    std::shared_ptr<AudioSource> microphone, SoundOutput& output, QObject* parent)
    : QObject(parent)
    , m_microphone(std::move(microphone), settings)
    , m_output(output)
    , m_decoder(output.sampleRate(), output.channels())
{
    connect(&m_microphone, &AudioSource::samplesCaptured, this, &MicrophoneLoopback::loop);
}

void MicrophoneLoopback::loop(const AudioChunk& cleaned)
{
    // The decoder was built with the output's rate and channels, so its chunks are written as they
    // come.
    for (const MediaPacket& packet : m_encoder.encode(cleaned))
        for (const AudioChunk& decoded : m_decoder.decode(packet.body, packet.timestamp))
            m_output.write(decoded);
}
