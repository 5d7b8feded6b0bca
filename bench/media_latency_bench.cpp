// The delay from capture to decoded picture through nginx on loopback, for our pipeline
// (SyntheticCamera, StreamSender, RtmpStream, nginx, RtmpStream, StreamReceiver) and for
// FFmpeg's own command-line tools publishing and playing the same synthetic pictures
// (fed to one ffmpeg as raw video on a pipe, read back from a second as raw video on a
// pipe). Each picture carries the frame clock stamped into it; its delay is the time
// from the camera's handing it out, logged here in microseconds under that stamp, to
// its decoded picture, so every pipeline is measured the same way, in one run.
//
// The 16-tile figure: 16 distinct streams, each published by its own ffmpeg, played by
// 16 of our receivers at tile size against 16 in-process players on FFmpeg's libraries;
// the delays of every stream count.
//
//   media_latency_bench [SECONDS per pipeline, default 10]
#include "media/AvPointers.h"
#include "media/CaptureRegistry.h"
#include "media/FrameClock.h"
#include "media/FrameConverter.h"
#include "media/StreamReceiver.h"
#include "media/StreamSender.h"
#include "media/VideoSource.h"
#include "rtmp/RtmpConnection.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"
#include "support/NginxRtmpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr QSize pictureSize(640, 480);
constexpr int fps = 15;
constexpr int quality = 80;
// Pictures before the delay settles (encoder start, the player's first key frame).
constexpr int warmUpPictures = 15;
// Tiles of the grid figure, and their size.
constexpr int gridTiles = 16;
constexpr QSize tileSize(320, 240);

// When each camera picture was handed out, in microseconds of one clock, by the
// millisecond stamp it carries.
class CaptureLog : public QObject {
public:
    CaptureLog() { m_clock.start(); }

    // A camera may be a new one at the address of one gone: the connection is made
    // once per camera object, not remembered by its address.
    void watch(const std::shared_ptr<VideoSource>& camera)
    {
        QObject::connect(camera.get(), &VideoSource::frameCaptured, this, &CaptureLog::log,
            Qt::UniqueConnection);
    }
    std::optional<qint64> handedOut(quint32 stamp) const
    {
        const auto found = m_handedOut.constFind(stamp);
        return found == m_handedOut.cend() ? std::nullopt : std::optional<qint64>(*found);
    }
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }

private:
    void log(const QImage&, quint32 stamp) { m_handedOut.insert(stamp, nowUs()); }

    QElapsedTimer m_clock;
    QHash<quint32, qint64> m_handedOut;
};

CaptureLog& captureLog()
{
    static CaptureLog log;
    return log;
}

struct Delays {
    std::vector<double> us;
    int unreadable = 0;
    int seen = 0;

    void add(const QImage& picture)
    {
        const qint64 shownUs = captureLog().nowUs();
        if (++seen <= warmUpPictures)
            return;
        const std::optional<quint32> stamp = FrameClock::read(picture);
        const std::optional<qint64> handedOut
            = stamp ? captureLog().handedOut(*stamp) : std::nullopt;
        if (handedOut)
            us.push_back(double(shownUs - *handedOut));
        else
            ++unreadable;
    }
    double percentile(double p) const
    {
        if (us.empty())
            return 0;
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
    }
};

// Waits in an event loop of its own instead of sleeping: the signals, timers and pipes of
// publisher and player are served while it runs.
void runFor(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

VideoEncoderSettings encoderSettings(VideoEncoderSettings::Codec codec)
{
    VideoEncoderSettings video;
    video.codec = codec;
    video.size = pictureSize;
    video.fps = fps;
    video.quality = quality;
    return video;
}

QStringList ffmpegEncoder(VideoEncoderSettings::Codec codec)
{
    if (codec == VideoEncoderSettings::Codec::SorensonH263)
        return { "-c:v", "flv", "-q:v", "8" }; // the quantiser our quality 80 gives
    // zerolatency keeps the encoder from holding pictures back for lookahead or B-frames. A key
    // frame comes at least every 25 pictures, about 1.7 s at 15 fps, which bounds how long a
    // player that joins late waits for its first picture.
    return { "-c:v", "libx264", "-preset", "veryfast", "-tune", "zerolatency", "-profile:v",
        "baseline", "-level", "3.1", "-crf", "24.6", "-g", "25", "-threads", "1" };
}

// Publishers and players run until they go out of scope.
class Peer {
public:
    // measure() holds both ends through this base and stops them by destroying them, so the
    // destructor must be virtual.
    virtual ~Peer() = default;
};

class OurPublisher : public Peer {
public:
    OurPublisher(const QString& address, const QString& name, VideoEncoderSettings::Codec codec)
    {
        QObject::connect(&m_connection, &RtmpConnection::status, [=, this](const QString& code) {
            if (code != RtmpStatus::ConnectSuccess)
                return;
            RtmpStream* stream = m_connection.createStream();
            m_sender = std::make_unique<StreamSender>(stream, encoderSettings(codec), 6);
            const std::shared_ptr<VideoSource> camera = CaptureRegistry::camera();
            captureLog().watch(camera);
            m_sender->setCamera(camera);
            m_sender->attachCamera();
            stream->publish(name);
        });
        m_connection.connectToServer(address);
    }

private:
    // Declared before m_sender and so destroyed after it: the sender was given a stream made by
    // this connection.
    RtmpConnection m_connection;
    std::unique_ptr<StreamSender> m_sender;
};

struct PlayerOptions {
    // Distinct streams, each with its publisher and its player; the delays of all count.
    int streams = 1;
    // Our receivers convert to tile size, as the tiles of a grid do.
    bool tiles = false;
    // Each picture of our receiver costs at least this long to decode.
    int minimumDecodeMs = 0;
};

class OurPlayer : public Peer {
public:
    OurPlayer(const QString& address, const QString& name, Delays& delays, PlayerOptions options)
    {
        QObject::connect(
            &m_connection, &RtmpConnection::status, [=, &delays, this](const QString& code) {
                if (code != RtmpStatus::ConnectSuccess)
                    return;
                RtmpStream* stream = m_connection.createStream();
                m_receiver = std::make_unique<StreamReceiver>(stream, address + '/' + name, 0);
                m_receiver->decoder().setMinimumDecodeTime(options.minimumDecodeMs);
                if (options.tiles)
                    m_receiver->setPictureSize(tileSize);
                QObject::connect(m_receiver.get(), &StreamReceiver::pictureReady,
                    [&delays](const QImage& picture) { delays.add(picture); });
                stream->setBufferTime(0);
                stream->play(name);
            });
        m_connection.connectToServer(address);
    }
    qint64 dropped() const { return m_receiver ? m_receiver->decoder().droppedPackets() : 0; }

private:
    RtmpConnection m_connection;
    std::unique_ptr<StreamReceiver> m_receiver;
};

// The anchor: an in-process player on FFmpeg's own libraries with the low-delay options
// (no input buffer, low-delay decoding, the shortest probe), on a thread of its own,
// converting each picture to RGB as ours does.
class LibraryPlayer : public Peer {
public:
    LibraryPlayer(const QString& address, const QString& name, Delays& delays)
        : m_url((address + '/' + name).toUtf8())
        , m_thread([this, &delays] { run(delays); })
    {
    }
    // The flag goes up first, since it ends the decode loop and, through interrupt(), a network
    // call that is blocking. The join must follow here, because the thread uses the other members
    // and a std::thread destroyed while joinable terminates the program.
    ~LibraryPlayer() override
    {
        m_stop = true;
        m_thread.join();
    }

private:
    // FFmpeg polls this during blocking input, and a result other than zero aborts the call. It is
    // static because FFmpeg takes a plain function pointer; the flag comes through the opaque
    // argument, which must therefore be the address of the atomic itself.
    static int interrupt(void* stop) { return static_cast<std::atomic<bool>*>(stop)->load(); }

    void run(Delays& delays)
    {
        // Allocated here rather than by avformat_open_input(), so that the interrupt callback is
        // in place before the connection is opened, which can block.
        AVFormatContext* input = avformat_alloc_context();
        input->interrupt_callback = { &LibraryPlayer::interrupt, &m_stop };
        AVDictionary* options = nullptr;
        av_dict_set(&options, "fflags", "nobuffer", 0);
        av_dict_set(&options, "probesize", "32", 0);
        av_dict_set(&options, "analyzeduration", "0", 0);
        const int opened = avformat_open_input(&input, m_url.constData(), nullptr, &options);
        av_dict_free(&options);
        // avformat_open_input() frees the context it was given when it fails, so there is nothing
        // to close here.
        if (opened < 0)
            return;
        avformat_find_stream_info(input, nullptr);
        const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index >= 0) {
            const AVCodec* codec = avcodec_find_decoder(input->streams[index]->codecpar->codec_id);
            AvCodecContextPtr context(avcodec_alloc_context3(codec));
            avcodec_parameters_to_context(context.get(), input->streams[index]->codecpar);
            context->flags |= AV_CODEC_FLAG_LOW_DELAY;
            // Decoding with several frame threads would hold pictures back, about one for each
            // further thread. This and the low-delay flag must be set before avcodec_open2().
            context->thread_count = 1;
            if (codec && avcodec_open2(context.get(), codec, nullptr) >= 0)
                decode(input, index, context.get(), delays);
        }
        avformat_close_input(&input);
    }

    // Runs on the player's thread until the flag is raised, the stream ends or a read fails, which
    // includes a read aborted by interrupt(). Packets of other streams are read and dropped.
    void decode(AVFormatContext* input, int index, AVCodecContext* context, Delays& delays)
    {
        AvPacketPtr packet(av_packet_alloc());
        AvFramePtr frame(av_frame_alloc());
        FrameConverter converter;
        while (!m_stop && av_read_frame(input, packet.get()) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(context, packet.get()) >= 0) {
                // A packet may yield no picture or several, so the decoder is drained before it
                // gets the next one. avcodec_receive_frame() releases the frame's previous content
                // itself.
                while (avcodec_receive_frame(context, frame.get()) >= 0) {
                    const QImage picture = converter.toImage(frame.get());
                    // Called from this thread, invokeMethod queues the call for the application's
                    // thread, where Delays is filled. The wait in the event queue is thus part of
                    // the delay measured.
                    QMetaObject::invokeMethod(qApp, [&delays, picture] { delays.add(picture); });
                }
            }
            // av_read_frame() puts a new reference into the packet each time, so the old one has
            // to be released in every round, also for packets that were not decoded.
            av_packet_unref(packet.get());
        }
    }

    // The members are initialised in this order: the thread starts running in the initialiser list
    // and reads the address and the flag at once, so m_thread must stay last.
    QByteArray m_url;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// ffmpeg encoding the synthetic camera's pictures, written to it as raw video.
class FfmpegPublisher : public Peer {
public:
    FfmpegPublisher(const QString& address, const QString& name, VideoEncoderSettings::Codec codec)
        : m_camera(CaptureRegistry::camera())
    {
        captureLog().watch(m_camera);
        const QString size
            = QStringLiteral("%1x%2").arg(pictureSize.width()).arg(pictureSize.height());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("ffmpeg"),
            QStringList { "-hide_banner", "-loglevel", "error", "-f", "rawvideo", "-pixel_format",
                "bgra", "-video_size", size, "-framerate", QString::number(fps), "-i", "-" }
                + ffmpegEncoder(codec)
                + QStringList { "-pix_fmt", "yuv420p", "-fps_mode", "passthrough", "-flush_packets",
                    "1", "-f", "flv", address + '/' + name });
        m_camera->setMode(pictureSize, fps);
        // Format_RGB32 lies in memory as B, G, R, 0xff: the raw video's bgra.
        QObject::connect(
            m_camera.get(), &VideoSource::frameCaptured, &m_process, [this](const QImage& picture) {
                m_process.write(
                    reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
            });
    }
    ~FfmpegPublisher() override
    {
        QObject::disconnect(m_camera.get(), nullptr, &m_process, nullptr);
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    std::shared_ptr<VideoSource> m_camera;
    QProcess m_process;
};

// ffmpeg playing the stream and writing its pictures as raw video, read back here.
class FfmpegPlayer : public Peer {
public:
    FfmpegPlayer(const QString& address, const QString& name, Delays& delays)
    {
        const qsizetype frameBytes = qsizetype(pictureSize.width()) * pictureSize.height() * 4;
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [=, &delays, this] {
            // The pipe hands over pieces of any length, so they are gathered until a whole picture
            // is there. With 3000000 bytes pending, two pictures of 1228800 are taken and 542400
            // bytes wait for more.
            m_pending += m_process.readAllStandardOutput();
            while (m_pending.size() >= frameBytes) {
                // The image only refers to the bytes in m_pending, so it must be used up before
                // they are removed below.
                delays.add(QImage(reinterpret_cast<const uchar*>(m_pending.constData()),
                    pictureSize.width(), pictureSize.height(), QImage::Format_RGB32));
                m_pending.remove(0, frameBytes);
            }
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("ffmpeg"),
            { "-hide_banner", "-loglevel", "error", "-fflags", "nobuffer", "-flags", "low_delay",
                "-probesize", "32", "-analyzeduration", "0", "-threads", "1", "-i",
                address + '/' + name, "-an", "-fps_mode", "passthrough", "-flush_packets", "1",
                "-f", "rawvideo", "-pix_fmt", "bgra", "-" });
    }
    ~FfmpegPlayer() override
    {
        // A player of a live stream has no end of input to wait for and nothing worth flushing, so
        // it is killed at once.
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QByteArray m_pending;
};

enum class Side { Ours, Ffmpeg, Library };

Delays measure(const NginxRtmpServer& nginx, Side publishing, Side playing,
    VideoEncoderSettings::Codec codec, int seconds, PlayerOptions options = {},
    qint64* dropped = nullptr)
{
    static int run = 0;
    ++run;
    Delays delays;
    std::vector<std::unique_ptr<Peer>> publishers;
    std::vector<QString> names;
    for (int i = 0; i < options.streams; ++i) {
        names.push_back(QStringLiteral("run%1-%2").arg(run).arg(i));
        if (publishing == Side::Ours)
            publishers.push_back(
                std::make_unique<OurPublisher>(nginx.address(), names.back(), codec));
        else
            publishers.push_back(
                std::make_unique<FfmpegPublisher>(nginx.address(), names.back(), codec));
    }
    // The players come a moment later, so that they find the streams with their codec.
    runFor(1);
    std::vector<std::unique_ptr<Peer>> players;
    for (const QString& name : names) {
        if (playing == Side::Ours)
            players.push_back(std::make_unique<OurPlayer>(nginx.address(), name, delays, options));
        else if (playing == Side::Library)
            players.push_back(std::make_unique<LibraryPlayer>(nginx.address(), name, delays));
        else
            players.push_back(std::make_unique<FfmpegPlayer>(nginx.address(), name, delays));
    }
    runFor(seconds);
    if (dropped && playing == Side::Ours)
        *dropped = static_cast<OurPlayer*>(players.front().get())->dropped();
    return delays;
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The line reads like "VmRSS:   51200 kB": the 6 characters of the key are cut off, the blanks
    // trimmed and the first word taken, here 51200.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

Delays half(const Delays& d, bool second)
{
    Delays part;
    const size_t middle = d.us.size() / 2;
    part.us.assign(second ? d.us.begin() + qsizetype(middle) : d.us.begin(),
        second ? d.us.end() : d.us.begin() + qsizetype(middle));
    return part;
}

void report(const char* what, const Delays& d)
{
    std::printf("%-34s median %7.0f us  p10 %7.0f  p90 %7.0f  max %7.0f  (%zu pictures", what,
        d.percentile(0.5), d.percentile(0.1), d.percentile(0.9), d.percentile(1.0), d.us.size());
    if (d.unreadable)
        std::printf(", %d without a readable clock", d.unreadable);
    std::printf(")\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(3, atoi(argv[1])) : 10;
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);

    NginxRtmpServer nginx;
    QString error;
    if (!nginx.start(&error)) {
        std::printf("nginx did not start: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("capture to decoded picture through nginx on loopback, %dx%d at %d fps, "
                "%d s per pipeline\n",
        pictureSize.width(), pictureSize.height(), fps, seconds);
    bool met = true;
    struct Codec {
        VideoEncoderSettings::Codec codec;
        const char* name;
    };
    for (const Codec& c : { Codec { VideoEncoderSettings::Codec::SorensonH263, "Sorenson H.263" },
             Codec { VideoEncoderSettings::Codec::H264, "H.264 Baseline" } }) {
        std::printf("%s\n", c.name);
        const Delays ours = measure(nginx, Side::Ours, Side::Ours, c.codec, seconds);
        report("  ours publish + play", ours);
        const Delays ffmpeg = measure(nginx, Side::Ffmpeg, Side::Ffmpeg, c.codec, seconds);
        report("  ffmpeg publish + play", ffmpeg);
        // The mixed pairs tell which side of a pipeline the delay comes from.
        report("  ours publish, ffmpeg play",
            measure(nginx, Side::Ours, Side::Ffmpeg, c.codec, seconds));
        report("  ffmpeg publish, ours play",
            measure(nginx, Side::Ffmpeg, Side::Ours, c.codec, seconds));
        const Delays library = measure(nginx, Side::Ffmpeg, Side::Library, c.codec, seconds);
        report("  ffmpeg publish, library play", library);
        const PlayerOptions grid { gridTiles, true, 0 };
        const Delays tiles = measure(nginx, Side::Ffmpeg, Side::Ours, c.codec, seconds, grid);
        report("  16 streams, ours play at tile size", tiles);
        const Delays libraryTiles
            = measure(nginx, Side::Ffmpeg, Side::Library, c.codec, seconds, grid);
        report("  16 streams, library play", libraryTiles);
        const Delays oursFromFfmpeg = measure(nginx, Side::Ffmpeg, Side::Ours, c.codec, seconds);
        if (!library.us.empty() && !libraryTiles.us.empty())
            std::printf("  ratio of medians, ours / library player: %.3f alone, %.3f with 16 "
                        "streams (ffmpeg publishing both), goal at most 1.0\n",
                oursFromFfmpeg.percentile(0.5) / std::max(1.0, library.percentile(0.5)),
                tiles.percentile(0.5) / std::max(1.0, libraryTiles.percentile(0.5)));
        // A decoder slower than the stream (100 ms a picture for 66 ms of stream): the
        // queue drops to the next key frame, so the delay and memory stay bounded.
        qint64 dropped = 0;
        const qint64 before = residentKb();
        const Delays slow = measure(nginx, Side::Ours, Side::Ours, c.codec, seconds,
            PlayerOptions { 1, false, 100 }, &dropped);
        report("  slowed decoder, first half", half(slow, false));
        report("  slowed decoder, second half", half(slow, true));
        std::printf("  slowed decoder: %lld packets dropped, resident %lld kB -> %lld kB\n",
            dropped, before, residentKb());
        if (ours.us.empty() || ffmpeg.us.empty()) {
            std::printf("  no figures: a pipeline delivered no pictures\n");
            met = false;
            continue;
        }
        const double ratio = ours.percentile(0.5) / std::max(1.0, ffmpeg.percentile(0.5));
        std::printf("  ratio of medians (ours / ffmpeg) %.2f, goal at most 1.5\n", ratio);
        met = met && ratio <= 1.5;
    }
    return met ? 0 : 2;
}
