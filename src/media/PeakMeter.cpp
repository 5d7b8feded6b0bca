/*
 * Scans the first channel of interleaved samples for the largest magnitude; empty input keeps the
 * previous peak.
 */
#include "PeakMeter.h"

#include <cstdlib>

void PeakMeter::measure(const qint16* samples, int frames, int channels)
{
    if (channels <= 0 || frames <= 0)
        return;
    int highest = 0;
    for (int i = 0; i < frames; ++i)
        highest = std::max(highest, std::abs(int(samples[i * channels])));
    // A sample of -32768 gives 32768 / 32767, just above 1, so the ratio is capped.
    m_peak = std::min(1.0, highest / 32767.0);
}
