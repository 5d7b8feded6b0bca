/*
 * Routes the camera through a capture session into a sink, whose frame signal drives onFrame. Each
 * frame is timed, dropped if it comes too soon, scaled to the mode's size and emitted as RGB32.
 */
#include "CameraSource.h"

#include "media/FrameClock.h"

#include <QVideoFrame>

#include <cmath>

CameraSource::CameraSource(const QCameraDevice& device, QObject* parent)
    : VideoSource(parent)
    , m_camera(device)
{
    m_session.setCamera(&m_camera);
    m_session.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &CameraSource::onFrame);
    applyMode();
    m_camera.start();
}

void CameraSource::applyMode()
{
    const QList<QCameraFormat> formats = m_camera.cameraDevice().videoFormats();
    const auto cost = [this](const QCameraFormat& f) {
        const double areaGap = std::abs(double(f.resolution().width() * f.resolution().height())
            - double(size().width() * size().height()));
        const bool rateFits = f.minFrameRate() <= fps() && fps() <= f.maxFrameRate();
        // The penalty outweighs ordinary area gaps, so rate comes before size: for a 640×480 mode,
        // a 1920×1080 format that fits the rate costs 1766400 and still wins.
        return areaGap + (rateFits ? 0.0 : 1e9);
    };
    const auto best = std::min_element(formats.begin(), formats.end(),
        [&cost](const QCameraFormat& a, const QCameraFormat& b) { return cost(a) < cost(b); });
    if (best != formats.end())
        m_camera.setCameraFormat(*best);
}

void CameraSource::onFrame(const QVideoFrame& frame)
{
    // Taken before conversion and scaling, so their duration does not shift the timestamp.
    const quint32 captured = FrameClock::now();
    // The 2 ms of slack admits slightly early frames: at 20 fps the threshold is 48 ms, not 50.
    if (m_sinceLastFrame.isValid() && m_sinceLastFrame.elapsed() < 1000 / fps() - 2)
        return;
    m_sinceLastFrame.start();
    QImage picture = frame.toImage();
    if (picture.isNull())
        return;
    if (picture.size() != size())
        picture = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    emit frameCaptured(picture.convertToFormat(QImage::Format_RGB32), captured);
}
