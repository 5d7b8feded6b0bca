/*
 * Measures the recording's peak, counting four bytes per stereo frame: 4000 bytes are 1000 frames.
 */
#include "RecordingSoundOutput.h"

#include "media/PeakMeter.h"

double RecordingSoundOutput::loudest() const
{
    PeakMeter meter;
    meter.measure(
        reinterpret_cast<const qint16*>(m_recording.constData()), int(m_recording.size() / 4), 2);
    return meter.peak();
}
