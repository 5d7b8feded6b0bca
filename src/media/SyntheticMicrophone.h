#pragma once

#include "media/AudioSource.h"

#include <QElapsedTimer>
#include <QTimer>

// A microphone for machines without one: a 440 Hz tone at half of full scale, produced
// at real time in 20 ms pieces.
class SyntheticMicrophone : public AudioSource {
    Q_OBJECT
public:
    explicit SyntheticMicrophone(QObject* parent = nullptr);

private:
    void produce();

    QTimer m_tick;
    QElapsedTimer m_running;
    qint64 m_samplesMade = 0;
};
