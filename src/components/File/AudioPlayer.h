#pragma once

#include "classroom/SharedAudioControl.h"

#include <QWidget>

class HSlider;
class QLabel;
class QPushButton;
class QSlider;

// The shared-media pane's player for sound files: its picture and, for roles above 2,
// one play/pause button, the time label, the position bar and a volume bar. Plays from
// the moment it is made.
class AudioPlayer : public QWidget {
    Q_OBJECT
public:
    AudioPlayer(const QString& fileurl, QWidget* parent = nullptr);
    // Sounds from the factory: a test gives its own.
    AudioPlayer(const QString& fileurl, SharedAudioControl::SoundFactory sounds, QWidget* parent);
    ~AudioPlayer() override;

    static constexpr int positionScale = 1000;
    static constexpr int volumeScale = 100;

    QString fileurl() const { return m_fileurl; }
    SharedAudioControl& control() { return m_control; }
    QWidget* controlGroup() const { return m_controlGroup; }
    HSlider* hslider1() const { return m_hslider1; }
    QSlider* hslider2() const { return m_hslider2; }
    QPushButton* playButton() const { return m_playButton; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* picture() const { return m_picture; }

    void communication(const QJsonObject& command) { m_control.communication(command); }
    void destroy() { m_control.destroy(); }

private:
    void showState();

    const QString m_fileurl;
    SharedAudioControl m_control;
    QLabel* m_picture;
    QWidget* m_controlGroup;
    QPushButton* m_playButton;
    QLabel* m_timeLabel;
    HSlider* m_hslider1;
    QSlider* m_hslider2;
};
