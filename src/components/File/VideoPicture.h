#pragma once

#include <QImage>
#include <QWidget>

// The picture area's display object: the latest picture of a video, stretched to fill
// the widget without keeping its aspect ratio, smoothly scaled.
class VideoPicture : public QWidget {
    Q_OBJECT
public:
    explicit VideoPicture(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
