#pragma once

#include "model/Record.h"

#include <QWidget>

class VideoTile;

// A muted copy of a tapped tile over the whole screen, without caption, that a tap on its
// close picture (or any close) takes away with its Player.
class FullScreenVideo : public QWidget {
    Q_OBJECT
public:
    explicit FullScreenVideo(QWidget* parent = nullptr);

    // The record the tapped tile's Player reported.
    RecordPtr config;
    void open();

    QWidget* main() const { return m_main; }
    VideoTile* tile() const { return m_tile; }
    QWidget* closePicture() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_main;
    QWidget* m_close;
    VideoTile* m_tile = nullptr;
};
