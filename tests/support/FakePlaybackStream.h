#pragma once

#include "media/PlaybackStream.h"

#include <QStringList>

// A playback stream whose time, bytes and reports the test sets; records the calls it
// gets ("play ADDRESS", "pause", "resume", "seek 12.5", "close", "volume 1").
class FakePlaybackStream : public PlaybackStream {
    Q_OBJECT
public:
    using PlaybackStream::PlaybackStream;

    void setBufferTime(double seconds) override { bufferTime = seconds; }
    void play(const QString& address) override { calls << "play " + address; }
    void pause() override { calls << "pause"; }
    bool resume() override;
    void seek(double seconds) override;
    void close() override { calls << "close"; }
    void setVolume(double volume) override { calls << "volume " + QString::number(volume); }

    double time() const override { return currentTime; }
    qint64 bytesLoaded() const override { return loaded; }
    qint64 bytesTotal() const override { return total; }

    void deliverMetadata(double duration);
    void report(const char* code) { emit status(QString::fromLatin1(code)); }

    QStringList calls;
    double bufferTime = -1;
    double currentTime = 0;
    qint64 loaded = 0;
    qint64 total = 1000;
    bool refusesResume = false;
};
