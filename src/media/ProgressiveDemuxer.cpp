#include "ProgressiveDemuxer.h"

#include "media/AudioResampler.h"
#include "media/AvPointers.h"
#include "media/FrameConverter.h"
#include "media/PacketDecoder.h"

extern "C" {
#include <libavutil/error.h>
}

namespace {
// Sound goes out a little ahead of its time to fill the speaker's buffer.
constexpr double soundLead = 0.05;
// Read ahead of playback at most this much: minutes of a lesson video.
constexpr qint64 queueCapacity = 32 * 1024 * 1024;
constexpr const char* allowedProtocols = "http,https,tcp,tls";

// libavformat polls this during blocking I/O, and a 1 makes the call fail, so the destructor's
// join does not have to sit out a stalled transfer.
int interrupted(void* abort)
{
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

struct InputClose {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};

double seconds(qint64 ts, AVRational base)
{
    return ts == AV_NOPTS_VALUE ? 0.0 : ts * av_q2d(base);
}

QString errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}
} // namespace

ProgressiveDemuxer::ProgressiveDemuxer(
    const QByteArray& url, int sampleRate, int channels, Settings settings, Events events)
    : m_url(url)
    , m_sampleRate(sampleRate)
    , m_channels(channels)
    , m_settings(settings)
    , m_events(std::move(events))
    , m_queue(m_clock, settings.bufferSeconds, queueCapacity)
    , m_thread([this] { run(); })
{
}

ProgressiveDemuxer::~ProgressiveDemuxer()
{
    m_abort = true;
    m_clock.stop();
    m_queue.close();
    m_thread.join();
}

void ProgressiveDemuxer::seek(double seconds)
{
    m_queue.restart(m_clock.seek(seconds));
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
    av_dict_set_int(&options, "rw_timeout",
        std::chrono::duration_cast<std::chrono::microseconds>(m_settings.readTimeout).count(), 0);
    const int opened = avformat_open_input(&raw, m_url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) { // avformat_open_input frees the context on failure
        if (!m_abort)
            m_events.notFound();
        return;
    }
    std::unique_ptr<AVFormatContext, InputClose> input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0) {
        if (!m_abort)
            m_events.notFound();
        return;
    }
    m_total = input->pb ? std::max<qint64>(0, avio_size(input->pb)) : 0;
    noteLoaded(input.get());
    // Playing only reads what the streams' headers say; the input itself is the reader's.
    std::thread reading([this, &input] { read(input.get()); });
    play(input.get());
    m_queue.close();
    reading.join();
}

void ProgressiveDemuxer::read(AVFormatContext* input)
{
    AvPacketPtr packet(av_packet_alloc());
    quint64 generation = 0;
    for (;;) {
        const ProgressivePacketQueue::NextRead next = m_queue.nextRead(generation);
        if (next.closed)
            return;
        if (next.from.generation != generation) {
            generation = next.from.generation;
            av_seek_frame(
                input, -1, qint64(next.from.seconds * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);
        }
        const int result = av_read_frame(input, packet.get());
        noteLoaded(input);
        if (m_abort)
            return;
        if (result < 0) {
            // A transfer that broke off or stalled past the time-out is no end of the file.
            const int error = result != AVERROR_EOF ? result
                : input->pb && input->pb->error < 0 && input->pb->error != AVERROR_EOF
                ? input->pb->error
                : 0;
            if (!error)
                m_loaded = std::max<qint64>(m_loaded, m_total);
            // A read that a seek overtook says nothing: the seek reads again.
            if (m_queue.end(generation, error != 0) && error)
                m_events.failed(errorText(error));
            continue;
        }
        const AVStream* stream = input->streams[packet->stream_index];
        const qint64 at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        AvPacketPtr queued(av_packet_alloc());
        av_packet_move_ref(queued.get(), packet.get());
        m_queue.push(std::move(queued), seconds(at, stream->time_base), generation);
    }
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
    if (audioIndex >= 0)
        audio.open(input->streams[audioIndex]->codecpar);
    if (input->duration != AV_NOPTS_VALUE) {
        m_duration = double(input->duration) / AV_TIME_BASE;
        metadata.insert(QStringLiteral("duration"), m_duration.load());
    }
    m_events.opened(metadata);

    FrameConverter pictures;
    AudioResampler sounds(m_sampleRate, m_channels);
    ProgressiveClock::Position from = m_clock.start();
    double skipUntil
        = from.seconds; // after a seek, frames before the target are decoded, not shown
    double lastTime = from.seconds;
    // Shows (or sounds) what the packet completes, each at its time; false when a seek
    // or the end of the reader came first.
    const auto present = [&](PacketDecoder& decoder, AVPacket* p, int index) {
        const AVRational base = input->streams[index]->time_base;
        for (const AvFramePtr& frame : decoder.decode(p)) {
            const double at = seconds(frame->best_effort_timestamp, base);
            if (at + 1e-3 < skipUntil)
                continue;
            lastTime = std::max(lastTime, at);
            const bool isVideo = index == videoIndex;
            if (!m_clock.waitUntil(isVideo ? at : at - soundLead, from.generation))
                return false;
            if (isVideo)
                m_events.picture(pictures.toImage(frame.get()));
            else
                m_events.sound(sounds.convert(frame.get(), quint32(at * 1000)));
        }
        return true;
    };
    while (!m_abort) {
        const ProgressiveClock::Position now = m_clock.start();
        if (now.generation != from.generation) {
            from = now;
            video.flush();
            audio.flush();
            skipUntil = lastTime = from.seconds;
        }
        ProgressivePacketQueue::Taken taken = m_queue.take(from.generation);
        switch (taken.outcome) {
        case ProgressivePacketQueue::Outcome::Overtaken:
            continue;
        case ProgressivePacketQueue::Outcome::Failed:
            // Stands where the data ran out until a seek reads again.
            m_queue.waitOvertaken(from.generation);
            continue;
        case ProgressivePacketQueue::Outcome::Ended:
            // Shows what the decoders still hold, then stops after the last of it.
            if ((!video.isOpen() || present(video, nullptr, videoIndex))
                && (!audio.isOpen() || present(audio, nullptr, audioIndex))
                && m_clock.waitUntil(lastTime, from.generation)
                && m_clock.finish(lastTime, from.generation))
                m_events.finished();
            m_queue.waitOvertaken(from.generation);
            continue;
        case ProgressivePacketQueue::Outcome::Packet:
            break;
        }
        AVPacket* packet = taken.packet.get();
        if (packet->stream_index == videoIndex && video.isOpen())
            present(video, packet, videoIndex);
        else if (packet->stream_index == audioIndex && audio.isOpen())
            present(audio, packet, audioIndex);
    }
}
