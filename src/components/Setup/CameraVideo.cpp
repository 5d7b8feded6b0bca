/*
 * Keeps the latest picture of the camera and paints it centred over a ground in the palette's
 * shadow colour.
 */
#include "CameraVideo.h"

#include "media/VideoSource.h"

#include <QPainter>

CameraVideo::CameraVideo(std::shared_ptr<VideoSource> camera, QWidget* parent)
    : QWidget(parent)
    , m_camera(std::move(camera))
{
    connect(m_camera.get(), &VideoSource::frameCaptured, this, [this](const QImage& picture) {
        m_picture = picture;
        update();
    });
}

CameraVideo::~CameraVideo() = default;

void CameraVideo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Shadow));
    if (m_picture.isNull())
        return;
    // A 640 by 480 picture in a 400 by 400 widget is fitted to 400 by 300 and drawn 50 below the
    // top.
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(
        QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, m_picture);
}
