#pragma once

#include <QImage>
#include <QObject>

// A camera as its consumers see it: pictures with their capture time (FrameClock's
// clock), at a mode of size and frame rate. One source serves every consumer of its
// device, so a mode set by one applies to all, as a shared camera does.
class VideoSource : public QObject {
    Q_OBJECT
public:
    QSize size() const { return m_size; }
    int fps() const { return m_fps; }
    void setMode(QSize size, int fps);

signals:
    void frameCaptured(const QImage& picture, quint32 captureTime);

protected:
    explicit VideoSource(QObject* parent = nullptr);
    virtual void applyMode() = 0;

private:
    QSize m_size { 640, 480 };
    int m_fps = 15;
};
