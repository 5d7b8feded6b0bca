#pragma once

#include "media/VideoSource.h"

#include <QCamera>
#include <QElapsedTimer>
#include <QMediaCaptureSession>
#include <QVideoSink>

// A device camera through Qt Multimedia, at the format nearest the mode, its pictures
// scaled to the mode's size and thinned to its frame rate.
class CameraSource : public VideoSource {
    Q_OBJECT
public:
    explicit CameraSource(const QCameraDevice& device, QObject* parent = nullptr);

protected:
    void applyMode() override;

private:
    void onFrame(const QVideoFrame& frame);

    QCamera m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QElapsedTimer m_sinceLastFrame;
};
