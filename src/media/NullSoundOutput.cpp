/*
 * Drains the queue at the pace of an elapsed-time clock, which starts at the first pump that finds
 * sound, and hands each due piece to played().
 */
#include "NullSoundOutput.h"

NullSoundOutput::NullSoundOutput(QObject* parent)
    : SoundOutput(48000, 2, parent)
{
}

void NullSoundOutput::pump()
{
    if (queuedBytes() == 0) {
        m_clock.invalidate(); // idle time is not owed to the next sound
        return;
    }
    if (!m_clock.isValid()) {
        m_clock.start();
        m_playedUs = 0;
    }
    const qint64 nowUs = m_clock.nsecsElapsed() / 1000;
    // Subtracting two converted totals, not converting each interval, keeps rounding errors from
    // adding up.
    const qsizetype due = bytesFor(nowUs) - bytesFor(m_playedUs);
    if (due <= 0)
        return;
    played(take(due));
    m_playedUs = nowUs;
}
