#pragma once

#include <QObject>
#include <QString>

// A file's sound and its one playback channel, as the shared audio player uses them:
// loading starts once, each play starts a new channel from a position, a stopped
// channel reports nothing more.
class SharedAudioSound : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void load(const QString& address) = 0;
    // The sound's length in milliseconds so far as it is known; 0 until then.
    virtual double lengthMs() const = 0;
    virtual void playFrom(double milliseconds, double volume) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual double positionMs() const = 0;
    virtual void setVolume(double volume) = 0;

signals:
    // The playing channel reached the end of the sound.
    void ended();
};
