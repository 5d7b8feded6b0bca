#pragma once

#include "model/ICommunication.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class AudioPlayer;
class VideoPlayer;

// The shared-media pane's content: makes the player that fits `fileurl` of App, the
// video player for mp4 and flv and the audio player otherwise, and passes the room's
// play and pause commands on to it. At most one player exists at a time, and none while
// the pane it sits in is hidden.
class FileBrowser : public QWidget, public ICommunication {
    Q_OBJECT
public:
    explicit FileBrowser(QWidget* parent = nullptr);

    // `initplayer` after the delay; a later call starts the delay anew, so only the
    // latest file starts, and `resetplayer` cancels it.
    void initplayerAfter(int delayMs);
    // Starts nothing while the pane is hidden.
    void initplayer();
    void resetplayer();
    void setMessage(const QJsonObject& message) override;

    VideoPlayer* vp() const;
    AudioPlayer* ap() const;

private:
    QPointer<VideoPlayer> m_vp;
    QPointer<AudioPlayer> m_ap;
    QTimer m_start;
};
