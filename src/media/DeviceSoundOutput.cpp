#include "DeviceSoundOutput.h"

#include <QCoreApplication>

namespace {
// 100 ms, which is 19200 bytes for 48 kHz 16-bit stereo.
constexpr qint64 deviceBufferUs = 100000;

QAudioFormat formatFor(const QAudioDevice& device)
{
    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (format.sampleRate() <= 0)
        format.setSampleRate(48000);
    format.setChannelCount(std::clamp(format.channelCount(), 1, 2));
    return format;
}
} // namespace

DeviceSoundOutput::DeviceSoundOutput(const QAudioDevice& device, QObject* parent)
    : SoundOutput(formatFor(device).sampleRate(), formatFor(device).channelCount(), parent)
    , m_sink(std::make_unique<QAudioSink>(device, formatFor(device)))
{
    // Has to precede start(), after which a new size is not applied.
    m_sink->setBufferSize(int(bytesFor(deviceBufferUs)));
    m_stream = m_sink->start();
}

DeviceSoundOutput::~DeviceSoundOutput()
{
    m_sink->stop();
    // Qt's sink runs the event loop while it is destroyed. Inside the destructor of what
    // owns this output (a tile, a classroom being taken down) that loop would run the
    // timers of half-destroyed objects, so the stopped sink goes from the event loop
    // instead, or with the application.
    QAudioSink* sink = m_sink.release();
    sink->setParent(QCoreApplication::instance());
    sink->deleteLater();
}

void DeviceSoundOutput::pump()
{
    // start() returns null when the device fails to open.
    if (!m_stream || queuedBytes() == 0)
        return;
    const qsizetype room = m_sink->bytesFree();
    if (room > 0)
        m_stream->write(take(room));
}
