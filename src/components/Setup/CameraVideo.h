#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class VideoSource;

// A camera's live picture, scaled into the widget with its aspect kept. It holds the
// shared camera in the mode it asks for while it lives, and gives back the mode it found:
// a publisher capturing from the same camera goes on in its own.
class CameraVideo : public QWidget {
    Q_OBJECT
public:
    CameraVideo(
        std::shared_ptr<VideoSource> camera, QSize size, int fps, QWidget* parent = nullptr);
    ~CameraVideo() override;

    const VideoSource* camera() const { return m_camera.get(); }
    // The latest picture, null before the first.
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<VideoSource> m_camera;
    QSize m_foundSize;
    int m_foundFps;
    QImage m_picture;
};
