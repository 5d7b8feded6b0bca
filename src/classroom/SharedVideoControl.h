#pragma once

#include "media/FLVPlayer.h"

#include <QJsonObject>
#include <QObject>

#include <memory>

// What the shared-media pane's video player does, without its screen: plays one file
// from creation, follows the room's play and pause commands and its own controls, keeps
// `canplay` (true while paused), and ends a finished file paused at its start.
class SharedVideoControl : public QObject {
    Q_OBJECT
public:
    explicit SharedVideoControl(std::unique_ptr<FLVPlayer> video, QObject* parent = nullptr);
    ~SharedVideoControl() override;

    void start(const QString& fileurl);
    FLVPlayer* video() const { return m_video.get(); }
    bool canplay() const { return m_canplay; }

    void playAction();
    void pauseAction();
    // Plays from the start also when paused; `canplay` stays as it is.
    void rewindAction();
    void seekAction(double seconds);
    // "filebrowserplay" and "filebrowserpause"; other actions are ignored.
    void communication(const QJsonObject& command);
    // Pauses and lets go of the video; later calls do nothing.
    void destroy();

signals:
    // The position bar: its range from the metadata, its value from the playhead.
    void durationKnown(double seconds);
    void positionChanged(double seconds);
    void canplayChanged(bool canplay);
    void pictureChanged();

private:
    void setCanplay(bool canplay);
    void onEvent(const QString& type);

    std::unique_ptr<FLVPlayer> m_video;
    bool m_canplay = false;
};
