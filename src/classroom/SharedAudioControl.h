#pragma once

#include "classroom/SharedAudioSound.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// What the shared-media pane's audio player does, without its screen: `playStatus` 0
// (nothing loaded), 1 (paused) or 2 (playing), the position the next play starts from,
// the volume, the play button's label and the time label, and the room's commands.
class SharedAudioControl : public QObject {
    Q_OBJECT
public:
    using SoundFactory = std::function<std::unique_ptr<SharedAudioSound>()>;

    static constexpr double NothingLoaded = 0;
    static constexpr double Paused = 1;
    static constexpr double Playing = 2;

    SharedAudioControl(QString fileurl, SoundFactory factory, QObject* parent = nullptr);
    ~SharedAudioControl() override;

    double playStatus() const { return m_playStatus; }
    double playPosition() const { return m_playPosition; }
    QString buttonLabel() const { return m_label; }
    QString timeLabel() const { return m_timeLabel; }
    // The position bar's place, 0 to 1; 0 while the length is not known.
    double positionFraction() const { return m_fraction; }
    double volume() const { return m_volume; }
    bool hasSound() const { return bool(m_sound); }

    // The play button's action.
    void pressPlay();
    // Plays from the fraction of the length; the status and the label stay as they are.
    void seek(double fraction);
    // The volume bar, as a fraction: applied to the channel at once.
    void setVolume(double volume);
    void communication(const QJsonObject& command);
    void destroy();

    // One frame's update of the labels and the position; the frame clock runs it.
    void frame();

signals:
    void changed();

private:
    void setLabel(const QString& label);
    void onEnded();

    const QString m_fileurl;
    SoundFactory m_factory;
    std::unique_ptr<SharedAudioSound> m_sound;
    double m_playStatus = NothingLoaded;
    double m_playPosition = 0;
    double m_volume = 1;
    double m_fraction = 0;
    QString m_label;
    QString m_timeLabel;
    QTimer m_frame;
};
