#pragma once

#include "media/AudioChunk.h"

#include <QObject>
#include <QTimer>

class SoundOutput;

// A sound played over and over into a sound output, from its start at each play(). It
// keeps only a short stretch queued ahead, so stop() silences it at once and the
// output's peak follows the part of the sound that is playing now.
class LoopingSound : public QObject {
    Q_OBJECT
public:
    // The sound is played in the output's format; it is converted here if it differs.
    LoopingSound(const AudioChunk& sound, SoundOutput& output, QObject* parent = nullptr);

    void play();
    void stop();
    bool isPlaying() const { return m_feed.isActive(); }
    // Left-channel peak, 0 to 1, of the sound playing now; 0 while stopped.
    double peak() const;

private:
    void feed();

    QByteArray m_sound;
    SoundOutput& m_output;
    qsizetype m_position = 0;
    QTimer m_feed;
};
