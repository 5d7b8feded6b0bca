#pragma once

#include "media/VideoSource.h"

#include <QTimer>

// A camera for machines without one: a moving test pattern at the mode's size and rate,
// with its capture time stamped by FrameClock so the delay to the viewer can be read.
class SyntheticCamera : public VideoSource {
    Q_OBJECT
public:
    explicit SyntheticCamera(QObject* parent = nullptr);

    QImage draw(quint32 captureTime) const;

protected:
    void applyMode() override;

private:
    void capture();

    QTimer m_clock;
    int m_frameNumber = 0;
};
