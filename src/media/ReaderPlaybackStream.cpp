#include "media/ReaderPlaybackStream.h"

#include <cmath>

ReaderPlaybackStream::ReaderPlaybackStream(QObject* parent)
    : PlaybackStream(parent)
{
    connect(&m_reader, &ProgressiveReader::metadataReceived, this, &PlaybackStream::metaData);
    connect(&m_reader, &ProgressiveReader::started, this,
        [this] { emit status(QString::fromLatin1(playStart)); });
    connect(&m_reader, &ProgressiveReader::finished, this,
        [this] { emit status(QString::fromLatin1(playStop)); });
    connect(&m_reader, &ProgressiveReader::streamNotFound, this,
        [this] { emit status(QString::fromLatin1(playStreamNotFound)); });
    connect(&m_reader, &ProgressiveReader::pictureReady, this, &PlaybackStream::picture);
    connect(&m_reader, &ProgressiveReader::failed, this, &PlaybackStream::ioError);
}

void ReaderPlaybackStream::play(const QString& address)
{
    // The reader refuses every address that is not http or https, also a relative one.
    m_reader.play(QUrl(address.trimmed(), QUrl::StrictMode));
}

void ReaderPlaybackStream::seek(double seconds)
{
    // NaN and infinity become 0, a negative time is raised to 0, and 12.5 passes unchanged.
    m_reader.seek(std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0);
}
