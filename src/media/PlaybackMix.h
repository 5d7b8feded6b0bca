#pragma once

#include "media/AudioChunk.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <vector>

// What the machine's speakers play, summed over every sound output as 16 kHz mono in
// 20 ms pieces: the far-end reference an echo canceller subtracts from the microphone.
// Outputs contribute only while someone listens, so playing costs nothing extra
// otherwise. Each output's sound is placed on the shared clock at the moment it leaves
// for the device; an output that fell silent resumes at the present.
class PlaybackMix : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 16000;
    static constexpr int frameSamples = sampleRate / 50;

    static PlaybackMix& instance();

    bool isWanted() const { return m_listeners > 0; }
    void addListener();
    void removeListener();

    // played: 16 kHz mono, as it leaves the output identified by source.
    void add(const void* source, const AudioChunk& played);
    void removeSource(const void* source);

signals:
    void mixed(const AudioChunk& frame);

private:
    PlaybackMix();
    qint64 nowSample() const;
    void flush();

    int m_listeners = 0;
    QElapsedTimer m_clock;
    QTimer m_flush;
    qint64 m_base = 0; // clock position of m_pending[0], in samples
    std::vector<qint32> m_pending;
    std::map<const void*, qint64> m_cursors;
};
