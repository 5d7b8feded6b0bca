#include "MicrophoneSource.h"

#include "media/FrameClock.h"

MicrophoneSource::MicrophoneSource(const QAudioDevice& device, QObject* parent)
    : AudioSource(parent)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
    }
    m_input = std::make_unique<QAudioSource>(device, format);
    m_input->setBufferSize(format.bytesForDuration(40000));
    m_stream = m_input->start();
    // Some backends signal readyRead only now and then; reading on a short tick keeps
    // the sound flowing in small pieces, which the encoder and the meter both want.
    if (m_stream) {
        connect(&m_poll, &QTimer::timeout, this, &MicrophoneSource::readAvailable);
        m_poll.start(20);
    }
}

MicrophoneSource::~MicrophoneSource()
{
    m_input->stop();
}

void MicrophoneSource::readAvailable()
{
    const QAudioFormat format = m_input->format();
    AudioChunk chunk;
    chunk.pcm = m_stream->readAll();
    chunk.sampleRate = format.sampleRate();
    chunk.channels = format.channelCount();
    if (chunk.frames() == 0)
        return;
    chunk.pcm.truncate(qsizetype(chunk.frames()) * 2 * chunk.channels);
    chunk.timestamp = FrameClock::now() - quint32(chunk.durationUs() / 1000);
    if (chunk.sampleRate != sampleRate || chunk.channels != 1)
        chunk = m_resampler.convert(chunk);
    if (chunk.frames() > 0)
        deliver(chunk);
}
