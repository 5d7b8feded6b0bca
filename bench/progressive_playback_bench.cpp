// Progressive playback of a 640×480 H.264 file served over loopback HTTP: the CPU
// seconds our player (FLVPlayer on the progressive reader: download, demux, decode,
// picture conversion, sound) spends per second of video, against FFmpeg's own
// `ffmpeg -i http://… -f null -` decoding the same file from the same server in the same
// run; and how long after `play` the first picture arrives. A second run serves the file
// at 0.7 times its own rate, slower than it plays: every picture must be shown, and
// "complete" must come only after the last one.
//
//   progressive_playback_bench [SECONDS of video, default 10]
#include "media/FLVPlayer.h"
#include "support/MediaFfmpegTool.h"
#include "support/MediaHttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>

#include <sys/resource.h>

namespace {

double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Playback {
    bool complete = false;
    int picturesAtComplete = 0;
    qint64 firstPictureMs = -1;
    qint64 completeMs = -1;
    double leadSeconds = 0; // how far the playhead ran ahead of the pictures shown
    double cpu = 0;
    double duration = 0;
};

// Plays the 25 fps file from play to its first "complete".
Playback playToComplete(const QString& url, int timeoutSeconds)
{
    FLVPlayer player(640, 480, 3);
    Playback result;
    int pictures = 0;
    QElapsedTimer clock;
    QObject::connect(&player, &FLVPlayer::pictureChanged, [&] {
        if (result.firstPictureMs < 0)
            result.firstPictureMs = clock.elapsed();
        ++pictures;
    });
    QEventLoop loop;
    QObject::connect(&player, &FLVPlayer::dispatched, [&](const QString& type) {
        if (type == QLatin1String("change") && player.stream())
            result.leadSeconds
                = std::max(result.leadSeconds, player.stream()->time() - pictures / 25.0);
        if (type == QLatin1String("complete") && !result.complete) {
            result.complete = true;
            result.picturesAtComplete = pictures;
            result.completeMs = clock.elapsed();
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutSeconds * 1000, &loop, &QEventLoop::quit);
    const double start = cpuSeconds(RUSAGE_SELF);
    clock.start();
    player.play(url);
    loop.exec();
    result.cpu = cpuSeconds(RUSAGE_SELF) - start;
    result.duration = player.duration();
    player.unload();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 10;

    QTemporaryDir dir;
    const QByteArray file = MediaFfmpegTool::make(
        { "-f", "lavfi", "-i",
            QStringLiteral("testsrc=size=640x480:rate=25:duration=%1").arg(seconds), "-f", "lavfi",
            "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
            // Moving noise gives the bit rate of a real lesson video, about 1.5 Mbit/s.
            "-vf", "noise=alls=30:allf=t+u", "-c:v", "libx264", "-b:v", "1500k", "-maxrate",
            "1500k", "-bufsize", "3000k", "-pix_fmt", "yuv420p", "-c:a", "aac", "-movflags",
            "+faststart" },
        dir.filePath("clip.mp4"));
    if (file.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the file\n");
        return 1;
    }
    MediaHttpServer server;
    server.serve("/clip.mp4", file);
    const QString url = server.url("/clip.mp4");

    // Ours: from play to complete, at the file's own pace.
    const Playback fast = playToComplete(url, seconds + 30);
    if (!fast.complete) {
        std::fprintf(stderr, "playback did not complete\n");
        return 1;
    }
    const double ourCpu = fast.cpu;
    const double played = fast.duration;
    const qint64 firstPictureMs = fast.firstPictureMs;

    // FFmpeg: decodes the same file from the same server as fast as it can. The server
    // runs in this process, so only the child's own CPU time is counted.
    const double theirStart = cpuSeconds(RUSAGE_CHILDREN);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", { "-loglevel", "error", "-i", url, "-f", "null", "-" });
    QEventLoop decoding;
    QObject::connect(&ffmpeg, &QProcess::finished, &decoding, &QEventLoop::quit);
    if (ffmpeg.state() != QProcess::NotRunning)
        decoding.exec();
    const double theirCpu = cpuSeconds(RUSAGE_CHILDREN) - theirStart;

    std::printf(
        "video: 640x480 H.264 25 fps + AAC, %.1f s, %lld bytes\n", played, qint64(file.size()));
    std::printf("vantorix FLVPlayer:  %.3f CPU s per video s\n", ourCpu / played);
    std::printf("ffmpeg -f null:      %.3f CPU s per video s\n", theirCpu / played);
    std::printf("ratio (ours/ffmpeg): %.2f\n", theirCpu > 0 ? ourCpu / theirCpu : 0.0);
    std::printf("first picture after play: %lld ms\n", firstPictureMs);

    // Slower than it plays: 0.7 times the file's rate, so it takes 1/0.7 of its length to
    // arrive.
    const int per10Ms = std::max(1, int(double(file.size()) * 0.7 / (played * 100)));
    server.setRate(per10Ms);
    const double arrivalSeconds = double(file.size()) / (per10Ms * 100.0);
    const Playback slow = playToComplete(url, int(arrivalSeconds) + seconds + 30);
    const int frames = int(std::lround(played * 25));
    std::printf(
        "served at 0.7x (%d bytes per 10 ms, all of it in %.1f s):\n", per10Ms, arrivalSeconds);
    std::printf("  complete: %s, pictures shown before it: %d of %d (%.3f)\n",
        slow.complete ? "yes" : "no", slow.picturesAtComplete, frames,
        double(slow.picturesAtComplete) / frames);
    std::printf("  complete after play: %.1f s (%.2f x the video, %.2f x the download)\n",
        slow.completeMs / 1000.0, slow.completeMs / 1000.0 / played,
        slow.completeMs / 1000.0 / arrivalSeconds);
    std::printf("  playhead ahead of the pictures shown, at most: %.3f s\n", slow.leadSeconds);
    std::printf("  CPU s per video s: %.3f\n", slow.cpu / played);
    return slow.complete && slow.picturesAtComplete == frames ? 0 : 1;
}
