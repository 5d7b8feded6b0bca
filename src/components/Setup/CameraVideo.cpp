#include "CameraVideo.h"

#include "media/VideoSource.h"

#include <QPainter>

CameraVideo::CameraVideo(std::shared_ptr<VideoSource> camera, QSize size, int fps, QWidget* parent)
    : QWidget(parent)
    , m_camera(std::move(camera))
    , m_foundSize(m_camera->size())
    , m_foundFps(m_camera->fps())
{
    m_camera->setMode(size, fps);
    connect(m_camera.get(), &VideoSource::frameCaptured, this, [this](const QImage& picture) {
        m_picture = picture;
        update();
    });
}

// A camera nobody else holds goes with this preview and needs no mode.
CameraVideo::~CameraVideo()
{
    if (m_camera.use_count() > 1)
        m_camera->setMode(m_foundSize, m_foundFps);
}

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
