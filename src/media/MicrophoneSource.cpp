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
    if (m_stream)
        connect(m_stream, &QIODevice::readyRead, this, &MicrophoneSource::readAvailable);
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
