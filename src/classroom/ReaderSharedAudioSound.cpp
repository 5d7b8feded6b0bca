/*
 * Adapts the progressive reader, which counts in seconds, to the millisecond interface of the
 * shared audio player.
 */
#include "classroom/ReaderSharedAudioSound.h"

#include <cmath>

ReaderSharedAudioSound::ReaderSharedAudioSound(QObject* parent)
    : SharedAudioSound(parent)
{
    connect(&m_reader, &ProgressiveReader::finished, this, [this] {
        // An end reached while stopped, for instance during the silent load, is not reported.
        if (m_playing)
            emit ended();
    });
}

void ReaderSharedAudioSound::load(const QString& address)
{
    // Starting and pausing at once opens the address without letting it play on; playFrom resumes
    // it later.
    m_reader.play(QUrl(address.trimmed(), QUrl::StrictMode));
    m_reader.pause();
}

double ReaderSharedAudioSound::lengthMs() const
{
    const double seconds = m_reader.duration();
    // A length that is not yet known, or is endless, reads as 0.
    return std::isfinite(seconds) && seconds > 0 ? seconds * 1000 : 0;
}

void ReaderSharedAudioSound::playFrom(double milliseconds, double volume)
{
    m_reader.setVolume(volume);
    m_reader.seek(std::isfinite(milliseconds) ? std::max(0.0, milliseconds / 1000) : 0.0);
    m_playing = m_reader.resume();
}

void ReaderSharedAudioSound::stop()
{
    m_playing = false;
    m_reader.pause();
}

double ReaderSharedAudioSound::positionMs() const
{
    return m_reader.time() * 1000;
}
