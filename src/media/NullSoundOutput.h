#pragma once

#include "media/SoundOutput.h"

#include <QElapsedTimer>

// The sound output of a machine without a speaker: consumes the queue at real time, so
// meters and clocks behave as with a device, and plays nothing.
class NullSoundOutput : public SoundOutput {
    Q_OBJECT
public:
    explicit NullSoundOutput(QObject* parent = nullptr);

    bool hasDevice() const override { return false; }

protected:
    void pump() override;
    // What has just been played, for outputs that keep it (a test's recording output).
    virtual void played(const QByteArray&) { }

private:
    QElapsedTimer m_clock;
    qint64 m_playedUs = 0;
};
