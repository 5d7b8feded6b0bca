/*
 * Logs the calls made on the stream and lets the test play the part of the media source.
 */
#include "support/FakePlaybackStream.h"

#include <cmath>

bool FakePlaybackStream::resume()
{
    calls << "resume";
    return !refusesResume;
}

void FakePlaybackStream::seek(double seconds)
{
    calls << "seek " + QString::number(seconds);
    currentTime = seconds;
}

void FakePlaybackStream::deliverMetadata(double duration)
{
    QVariantMap metadata;
    // NaN stands for a stream that reports no duration: the key is left out.
    if (!std::isnan(duration))
        metadata.insert("duration", duration);
    emit metaData(metadata);
}
