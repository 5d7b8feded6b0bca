#pragma once

#include "classroom/SharedVideoControl.h"

#include <QTimer>
#include <QWidget>

class HSlider;
class QPushButton;
class VideoPicture;

// The shared-media pane's player for mp4 and flv files: the picture area, and for roles
// above 2 the play, pause and rewind buttons with the position bar in seconds. Plays
// from the moment it is made.
class VideoPlayer : public QWidget {
    Q_OBJECT
public:
    VideoPlayer(const QString& fileurl, QWidget* parent = nullptr);
    // Streams from the factory: a test gives its own.
    VideoPlayer(const QString& fileurl, FLVPlayer::StreamFactory streams, QWidget* parent);
    ~VideoPlayer() override;

    QString fileurl() const { return m_fileurl; }
    bool canplay() const { return m_control.canplay(); }
    SharedVideoControl& control() { return m_control; }
    QWidget* controlGroup() const { return m_controlGroup; }
    QWidget* playercontainer() const { return m_playercontainer; }
    VideoPicture* picture() const { return m_picture; }
    HSlider* progress() const { return m_progress; }
    QPushButton* btnPlay() const { return m_btnPlay; }
    QPushButton* btnPause() const { return m_btnPause; }
    QPushButton* btnRewind() const { return m_btnRewind; }

    void communication(const QJsonObject& command) { m_control.communication(command); }
    void destroy();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scaleVideo();
    void showCanplay(bool canplay);

    const QString m_fileurl;
    SharedVideoControl m_control;
    QWidget* m_playercontainer;
    VideoPicture* m_picture;
    QWidget* m_controlGroup;
    QPushButton* m_btnPlay;
    QPushButton* m_btnPause;
    QPushButton* m_btnRewind;
    HSlider* m_progress;
    QTimer m_scale;
};
