/*
 * Logs sound calls and keeps just enough state for a test to steer playback.
 */
#include "support/FakeSharedAudioSound.h"

void FakeSharedAudioSound::playFrom(double milliseconds, double volume)
{
    calls << QStringLiteral("play %1 %2").arg(milliseconds).arg(volume);
    position = milliseconds;
    playing = true;
    // Counts starts: stop() does not lower it.
    ++channels;
}

void FakeSharedAudioSound::stop()
{
    calls << "stop";
    playing = false;
}

void FakeSharedAudioSound::playToTheEnd()
{
    position = length;
    emit ended();
}
