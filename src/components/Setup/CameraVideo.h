#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class VideoSource;

// A camera's live picture, scaled into the widget with its aspect kept. It holds the
// shared camera while it lives.
class CameraVideo : public QWidget {
    Q_OBJECT
public:
    explicit CameraVideo(std::shared_ptr<VideoSource> camera, QWidget* parent = nullptr);
    ~CameraVideo() override;

    const VideoSource* camera() const { return m_camera.get(); }
    // The latest picture, null before the first.
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<VideoSource> m_camera;
    QImage m_picture;
};
