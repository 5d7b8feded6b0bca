#pragma once

#include "media/AudioChunk.h"

// The device test's sound, made by the client itself: a rising three-note chime, then a
// chord that fades out and a short rest, so that a looped playback is heard and seen on
// the level bar as a steady rhythm. Both channels carry the same sound.
class TestSound {
public:
    TestSound() = delete;

    static constexpr int durationMs = 2400;

    static AudioChunk make(int sampleRate, int channels);
};
