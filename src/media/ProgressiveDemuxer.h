#pragma once

#include "media/AudioChunk.h"

#include <QByteArray>
#include <QImage>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct AVFormatContext;

// Reads one media file over http(s) with libavformat on a thread of its own, decodes it
// and hands pictures and sound out at their presentation time on its own playback clock,
// which pause, resume and seek move. The events are called on the reading thread; the
// owner forwards them to its own. Only http, https, tcp and tls may be opened, also by
// a redirect.
class ProgressiveDemuxer {
public:
    struct Events {
        std::function<void(const QVariantMap& metadata)> opened;
        std::function<void()> notFound;
        std::function<void(const QImage& picture)> picture;
        std::function<void(const AudioChunk& chunk)> sound;
        std::function<void()> finished;
    };

    ProgressiveDemuxer(const QByteArray& url, int sampleRate, int channels, Events events);
    ProgressiveDemuxer(const ProgressiveDemuxer&) = delete;
    ProgressiveDemuxer& operator=(const ProgressiveDemuxer&) = delete;
    ~ProgressiveDemuxer();

    void pause();
    void resume();
    void seek(double seconds);

    double time() const;
    bool isPaused() const;
    double duration() const { return m_duration; }
    qint64 bytesLoaded() const { return m_loaded; }
    qint64 bytesTotal() const { return m_total; }

private:
    using Clock = std::chrono::steady_clock;

    void run();
    void play(AVFormatContext* input);
    // Waits until the playback clock reaches `seconds`; false when a seek or the end of
    // the reader interrupts the wait.
    bool waitUntil(double seconds);
    double timeLocked() const;
    void setTimeLocked(double seconds, bool paused);
    void noteLoaded(AVFormatContext* input);

    const QByteArray m_url;
    const int m_sampleRate;
    const int m_channels;
    const Events m_events;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_paused = false;
    double m_clockBase = 0;
    Clock::time_point m_clockSince;
    double m_seekTarget = -1;

    std::atomic<bool> m_abort { false };
    std::atomic<double> m_duration { 0 };
    std::atomic<qint64> m_loaded { 0 };
    std::atomic<qint64> m_total { 0 };
    std::thread m_thread; // last: starts once everything above exists
};
