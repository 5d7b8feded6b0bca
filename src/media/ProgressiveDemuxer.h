#pragma once

#include "media/AudioChunk.h"
#include "media/ProgressiveClock.h"
#include "media/ProgressivePacketQueue.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

struct AVFormatContext;

// Reads one media file over http(s) with libavformat on a thread of its own, while a
// second thread decodes what was read and hands pictures and sound out at their
// presentation time on the playback clock, which pause, resume and seek move and which
// stands while the data it needs has not arrived. The events are called on those
// threads; the owner forwards them to its own. Only http, https, tcp and tls may be
// opened, also by a redirect.
class ProgressiveDemuxer {
public:
    struct Events {
        std::function<void(const QVariantMap& metadata)> opened;
        std::function<void()> notFound;
        std::function<void(const QImage& picture)> picture;
        std::function<void(const AudioChunk& chunk)> sound;
        std::function<void()> finished;
        // The download broke off or stalled past the read time-out; playback stands.
        std::function<void(const QString& text)> failed;
    };
    struct Settings {
        // Data that must be there before playback starts, and starts again after it ran dry.
        double bufferSeconds = 1;
        std::chrono::milliseconds readTimeout { 10000 };
    };

    ProgressiveDemuxer(
        const QByteArray& url, int sampleRate, int channels, Settings settings, Events events);
    ProgressiveDemuxer(const ProgressiveDemuxer&) = delete;
    ProgressiveDemuxer& operator=(const ProgressiveDemuxer&) = delete;
    ~ProgressiveDemuxer();

    void pause() { m_clock.pause(); }
    void resume() { m_clock.resume(); }
    void seek(double seconds);

    double time() const { return m_clock.time(); }
    bool isPaused() const { return m_clock.isPaused(); }
    double duration() const { return m_duration; }
    qint64 bytesLoaded() const { return m_loaded; }
    qint64 bytesTotal() const { return m_total; }

private:
    void run();
    void read(AVFormatContext* input);
    void play(AVFormatContext* input);
    void noteLoaded(AVFormatContext* input);

    const QByteArray m_url;
    const int m_sampleRate;
    const int m_channels;
    const Settings m_settings;
    const Events m_events;

    ProgressiveClock m_clock;
    ProgressivePacketQueue m_queue;
    std::atomic<bool> m_abort { false };
    std::atomic<double> m_duration { 0 };
    std::atomic<qint64> m_loaded { 0 };
    std::atomic<qint64> m_total { 0 };
    std::thread m_thread; // last: starts once everything above exists
};
