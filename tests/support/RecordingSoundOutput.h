#pragma once

#include "media/NullSoundOutput.h"

// A sound output for tests: plays at real time like the null output and keeps what it
// has played (48 kHz stereo), so a test can tell which sound reached the speaker.
class RecordingSoundOutput : public NullSoundOutput {
    Q_OBJECT
public:
    using NullSoundOutput::NullSoundOutput;

    const QByteArray& recording() const { return m_recording; }
    qint64 recordedMs() const { return qint64(m_recording.size()) * 1000 / (48000 * 4); }
    // The highest left-channel sample played, as a fraction of full scale.
    double loudest() const;

protected:
    void played(const QByteArray& pcm) override { m_recording += pcm; }

private:
    QByteArray m_recording;
};
