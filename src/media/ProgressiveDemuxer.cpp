/*
 * Runs a reader thread that opens the address, decodes its best video and audio streams, and holds
 * each frame until a playback clock reaches the frame's time. Other threads leave libavformat to
 * the reader: pause, resume and seek only change the clock or set a target under m_mutex. Length
 * and load progress are atomics, readable without that lock. Events are raised with the mutex
 * released, so a handler may ask for the time or pause. At the end of the file the thread stays
 * alive, waiting for a seek.
 */
#include "ProgressiveDemuxer.h"

#include "media/AudioResampler.h"
#include "media/AvPointers.h"
#include "media/FrameConverter.h"
#include "media/PacketDecoder.h"

namespace {
// Sound goes out a little ahead of its time to fill the speaker's buffer.
constexpr double soundLead = 0.05;
constexpr auto longestWait = std::chrono::milliseconds(50);
constexpr const char* allowedProtocols = "http,https,tcp,tls";
// In microseconds: a network read or write stalled for 10 s fails.
constexpr const char* ioTimeoutUs = "10000000";

// libavformat polls this during blocking I/O, and a 1 makes the call fail, so the destructor's
// join does not have to sit out a stalled transfer.
int interrupted(void* abort)
{
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

struct InputClose {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};

// Ticks times the time base: 2500 ticks of 1/1000 s give 2.5. A missing timestamp counts as 0.
double seconds(qint64 ts, AVRational base)
{
    return ts == AV_NOPTS_VALUE ? 0.0 : ts * av_q2d(base);
}
} // namespace

ProgressiveDemuxer::ProgressiveDemuxer(
    const QByteArray& url, int sampleRate, int channels, Events events)
    : m_url(url)
    , m_sampleRate(sampleRate)
    , m_channels(channels)
    , m_events(std::move(events))
    , m_clockSince(Clock::now())
    , m_thread([this] { run(); })
{
}

ProgressiveDemuxer::~ProgressiveDemuxer()
{
    {
        // Set under the mutex so that the flag cannot change between a waiter's check and its
        // sleep, where the notification would be missed.
        std::lock_guard lock(m_mutex);
        m_abort = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// The caller holds m_mutex. A base of 12 s set 3 s ago reads 15 while running and 12 while paused.
double ProgressiveDemuxer::timeLocked() const
{
    if (m_paused)
        return m_clockBase;
    return m_clockBase + std::chrono::duration<double>(Clock::now() - m_clockSince).count();
}

void ProgressiveDemuxer::setTimeLocked(double seconds, bool paused)
{
    m_clockBase = seconds;
    m_clockSince = Clock::now();
    m_paused = paused;
}

double ProgressiveDemuxer::time() const
{
    std::lock_guard lock(m_mutex);
    return timeLocked();
}

bool ProgressiveDemuxer::isPaused() const
{
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void ProgressiveDemuxer::pause()
{
    std::lock_guard lock(m_mutex);
    if (!m_paused)
        setTimeLocked(timeLocked(), true);
}

void ProgressiveDemuxer::resume()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_paused)
            setTimeLocked(m_clockBase, false);
    }
    m_wake.notify_all();
}

void ProgressiveDemuxer::seek(double seconds)
{
    {
        std::lock_guard lock(m_mutex);
        // Clamped because a negative target means that no seek is pending.
        m_seekTarget = std::max(0.0, seconds);
        // The clock jumps at once, so time() reports the target before the reader gets there; a
        // paused clock stays paused.
        setTimeLocked(m_seekTarget, m_paused);
    }
    m_wake.notify_all();
}

bool ProgressiveDemuxer::waitUntil(double seconds)
{
    std::unique_lock lock(m_mutex);
    // Everything is checked again after each wake. A paused clock holds back even a frame that is
    // already due, and a resume or seek during the sleep takes effect here.
    while (!m_abort && m_seekTarget < 0 && (m_paused || timeLocked() < seconds)) {
        const auto remaining = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(seconds - timeLocked()));
        m_wake.wait_for(
            lock, m_paused ? longestWait : std::min<Clock::duration>(remaining, longestWait));
    }
    return !m_abort && m_seekTarget < 0;
}

// A backward seek also moves the read position back; taking the maximum keeps the reported count
// from falling.
void ProgressiveDemuxer::noteLoaded(AVFormatContext* input)
{
    if (input->pb)
        m_loaded = std::max<qint64>(m_loaded, input->pb->pos);
}

void ProgressiveDemuxer::run()
{
    AVFormatContext* raw = avformat_alloc_context();
    raw->interrupt_callback = { interrupted, &m_abort };
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", allowedProtocols, 0);
    av_dict_set(&options, "rw_timeout", ioTimeoutUs, 0);
    const int opened = avformat_open_input(&raw, m_url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) { // avformat_open_input frees the context on failure
        if (!m_abort)
            m_events.notFound();
        return;
    }
    std::unique_ptr<AVFormatContext, InputClose> input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0) {
        // An abort also makes these calls fail, and an owner that is closing the file should not
        // be told it was missing.
        if (!m_abort)
            m_events.notFound();
        return;
    }
    play(input.get());
}

void ProgressiveDemuxer::play(AVFormatContext* input)
{
    const int videoIndex = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audioIndex = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    PacketDecoder video;
    PacketDecoder audio;
    QVariantMap metadata;
    if (videoIndex >= 0 && video.open(input->streams[videoIndex]->codecpar)) {
        metadata.insert(QStringLiteral("width"), input->streams[videoIndex]->codecpar->width);
        metadata.insert(QStringLiteral("height"), input->streams[videoIndex]->codecpar->height);
    }
    // A stream whose decoder does not open is left out: its packets are passed over below while
    // the other stream plays.
    if (audioIndex >= 0)
        audio.open(input->streams[audioIndex]->codecpar);
    if (input->duration != AV_NOPTS_VALUE) {
        m_duration = double(input->duration) / AV_TIME_BASE;
        metadata.insert(QStringLiteral("duration"), m_duration.load());
    }
    m_total = input->pb ? std::max<qint64>(0, avio_size(input->pb)) : 0;
    noteLoaded(input);
    {
        std::lock_guard lock(m_mutex);
        // Time spent opening the file does not count as playback, and a pause made meanwhile is
        // kept.
        setTimeLocked(0, m_paused);
    }
    m_events.opened(metadata);

    FrameConverter pictures;
    AudioResampler sounds(m_sampleRate, m_channels);
    AvPacketPtr packet(av_packet_alloc());
    double skipUntil = 0; // after a seek, frames before the target are decoded, not shown
    double lastTime = 0;
    bool atEnd = false;
    // Decodes a packet, or drains the decoder when given null, and emits each frame when due. An
    // interrupted wait drops the remaining frames, and the main loop then sees the seek or abort.
    const auto present = [&](PacketDecoder& decoder, AVPacket* p, int index) {
        const AVRational base = input->streams[index]->time_base;
        for (const AvFramePtr& frame : decoder.decode(p)) {
            const double at = seconds(frame->best_effort_timestamp, base);
            // The millisecond of tolerance keeps a frame that rounding puts just short of the
            // target: for a seek to 10 s, 9.9995 is shown and 9.99 skipped.
            if (at + 1e-3 < skipUntil)
                continue;
            lastTime = std::max(lastTime, at);
            const bool isVideo = index == videoIndex;
            // Sound stamped 2.00 s is released at 1.95, a picture at 2.00.
            if (!waitUntil(isVideo ? at : at - soundLead))
                return;
            if (isVideo)
                m_events.picture(pictures.toImage(frame.get()));
            else
                m_events.sound(sounds.convert(frame.get(), quint32(at * 1000)));
        }
    };
    while (!m_abort) {
        double target;
        {
            std::unique_lock lock(m_mutex);
            if (atEnd && m_seekTarget < 0) {
                m_wake.wait_for(lock, longestWait);
                continue;
            }
            // Taken and cleared in one locked step, so a newer seek arriving during the work below
            // stays pending for the next round.
            target = m_seekTarget;
            m_seekTarget = -1;
        }
        if (target >= 0) {
            // Lands on a key frame at or before the target, from which the decoders can rebuild
            // the picture. Both are flushed so that nothing from the old position comes out.
            av_seek_frame(input, -1, qint64(target * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);
            video.flush();
            audio.flush();
            skipUntil = target;
            lastTime = target;
            atEnd = false;
        }
        const int read = av_read_frame(input, packet.get());
        noteLoaded(input);
        if (read < 0) {
            if (m_abort)
                break;
            // The end (or a broken transfer): show what the decoders still hold, then stop.
            if (video.isOpen())
                present(video, nullptr, videoIndex);
            if (audio.isOpen())
                present(audio, nullptr, audioIndex);
            // Waits for the clock to reach the last frame's time before reporting the end. A seek
            // during this wait goes back to the top and finished() is not raised.
            if (!waitUntil(lastTime))
                continue;
            m_loaded = std::max<qint64>(m_loaded, m_total);
            {
                std::lock_guard lock(m_mutex);
                // Stops the clock at the last frame's time, so time() does not run past the end.
                setTimeLocked(lastTime, true);
            }
            atEnd = true;
            m_events.finished();
            continue;
        }
        if (packet->stream_index == videoIndex && video.isOpen())
            present(video, packet.get(), videoIndex);
        else if (packet->stream_index == audioIndex && audio.isOpen())
            present(audio, packet.get(), audioIndex);
        av_packet_unref(packet.get());
    }
}
