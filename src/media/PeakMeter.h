#pragma once

#include "media/AudioChunk.h"

// The loudness shown by the level bars: the highest left-channel sample of the latest
// sound measured, as a fraction of full scale and as an activity level of 0 to 100.
class PeakMeter {
public:
    void measure(const qint16* samples, int frames, int channels);
    void measure(const AudioChunk& chunk)
    {
        measure(chunk.samples(), chunk.frames(), chunk.channels);
    }
    void reset() { m_peak = 0; }

    double peak() const { return m_peak; }
    int activity() const { return int(m_peak * 100 + 0.5); }

private:
    double m_peak = 0;
};
