#include "MicrophoneProcessor.h"

#include "media/PlaybackMix.h"

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include <algorithm>

namespace {
constexpr int frameBytes = MicrophoneProcessor::frameSamples * 2;
constexpr int frameMs = 20;
// Reference sound the microphone has not caught up with yet; more than the echo path
// plus the speaker's buffer is of no use to the canceller and must not pile up.
constexpr qsizetype maxFarEndBytes = MicrophoneProcessor::sampleRate * 2 / 2;
} // namespace

MicrophoneProcessor::MicrophoneProcessor(const MicrophoneSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    m_preprocess = speex_preprocess_state_init(frameSamples, sampleRate);
    int on = 1;
    int off = 0;
    speex_preprocess_ctl(m_preprocess, SPEEX_PREPROCESS_SET_DENOISE, &on);
    int suppress = std::min(0, settings.noiseSuppressionDb);
    speex_preprocess_ctl(m_preprocess, SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &suppress);
    speex_preprocess_ctl(
        m_preprocess, SPEEX_PREPROCESS_SET_AGC, settings.automaticGain ? &on : &off);
    if (settings.echoSuppression) {
        m_echo = speex_echo_state_init(frameSamples, sampleRate * echoTailMs / 1000);
        int rate = sampleRate;
        speex_echo_ctl(m_echo, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
        speex_preprocess_ctl(m_preprocess, SPEEX_PREPROCESS_SET_ECHO_STATE, m_echo);
        PlaybackMix& mix = PlaybackMix::instance();
        mix.addListener();
        connect(&mix, &PlaybackMix::mixed, this, &MicrophoneProcessor::addFarEnd);
    }
}

MicrophoneProcessor::~MicrophoneProcessor()
{
    if (m_echo) {
        PlaybackMix::instance().removeListener();
        speex_echo_state_destroy(m_echo);
    }
    speex_preprocess_state_destroy(m_preprocess);
}

void MicrophoneProcessor::addFarEnd(const AudioChunk& played)
{
    if (!m_echo || played.sampleRate != sampleRate || played.channels != 1)
        return;
    m_farEnd += played.pcm;
    if (m_farEnd.size() > maxFarEndBytes)
        m_farEnd.remove(0, (m_farEnd.size() - maxFarEndBytes) / 2 * 2);
}

QList<AudioChunk> MicrophoneProcessor::process(const AudioChunk& captured)
{
    m_framer.add(captured);
    QList<AudioChunk> frames;
    while (std::optional<AudioChunk> frame = m_framer.next()) {
        AudioChunk processed
            = processFrame(reinterpret_cast<qint16*>(frame->pcm.data()), frame->timestamp);
        if (!processed.pcm.isEmpty())
            frames.append(std::move(processed));
    }
    return frames;
}

AudioChunk MicrophoneProcessor::processFrame(qint16* nearEnd, quint32 timestamp)
{
    const double factor = std::clamp(m_settings.gain, 0, 100) / 50.0;
    for (int i = 0; i < frameSamples; ++i)
        nearEnd[i] = qint16(std::clamp(nearEnd[i] * factor, -32768.0, 32767.0));
    AudioChunk frame;
    frame.sampleRate = sampleRate;
    frame.channels = 1;
    frame.timestamp = timestamp;
    frame.pcm.resize(frameBytes);
    auto* out = reinterpret_cast<qint16*>(frame.pcm.data());
    if (m_echo) {
        // With nothing played yet the reference is silence, which keeps the canceller's
        // idea of the echo path in step with the microphone.
        QByteArray farEnd(frameBytes, '\0');
        const qsizetype n = std::min<qsizetype>(frameBytes, m_farEnd.size());
        std::copy_n(m_farEnd.constData(), n, farEnd.data());
        m_farEnd.remove(0, n);
        speex_echo_cancellation(
            m_echo, nearEnd, reinterpret_cast<const qint16*>(farEnd.constData()), out);
    } else {
        std::copy_n(nearEnd, frameSamples, out);
    }
    speex_preprocess_run(m_preprocess, out);
    m_meter.measure(out, frameSamples, 1);
    if (!passesGate(m_meter.activity()))
        return {};
    return frame;
}

// A frame below the silence level is still sent until the silence has lasted the
// time-out, so the ends of words are not cut off.
bool MicrophoneProcessor::passesGate(int activity)
{
    if (m_settings.silenceLevel <= 0 || activity >= m_settings.silenceLevel) {
        m_silentMs = 0;
        return true;
    }
    m_silentMs = std::min(m_silentMs + frameMs, m_settings.silenceTimeoutMs);
    return m_silentMs < m_settings.silenceTimeoutMs;
}
