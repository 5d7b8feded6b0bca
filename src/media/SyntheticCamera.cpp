/*
 * A timer drives capture(), which draws a gradient with a moving square and emits it. Both the
 * square's position and the next picture depend on the frame counter, which capture() alone
 * advances.
 */
#include "SyntheticCamera.h"

#include "media/FrameClock.h"

#include <QPainter>

SyntheticCamera::SyntheticCamera(QObject* parent)
    : VideoSource(parent)
{
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &SyntheticCamera::capture);
    applyMode();
}

void SyntheticCamera::applyMode()
{
    // Whole milliseconds: 15 fps gives 66. Starting a running timer restarts it at the new
    // interval; fps() must not be 0.
    m_clock.start(1000 / fps());
}

QImage SyntheticCamera::draw(quint32 captureTime) const
{
    QImage picture(size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    const int w = picture.width();
    const int h = picture.height();
    QLinearGradient background(0, 0, w, h);
    background.setColorAt(0, QColor(30, 60, 120));
    background.setColorAt(1, QColor(120, 40, 60));
    painter.fillRect(picture.rect(), background);
    // A square that crosses the picture once every two seconds at 15 fps.
    const int side = std::max(8, h / 4);
    // At 640x480 the side is 120 and the step 21, so frame 25 wraps to 525 % 520 = 5.
    const int x = (m_frameNumber * std::max(1, w / 30)) % std::max(1, w - side);
    painter.fillRect(x, h / 2 - side / 2, side, side, QColor(240, 200, 40));
    painter.end();
    FrameClock::stamp(picture, captureTime);
    return picture;
}

void SyntheticCamera::capture()
{
    const quint32 now = FrameClock::now();
    const QImage picture = draw(now);
    ++m_frameNumber;
    emit frameCaptured(picture, now);
}
