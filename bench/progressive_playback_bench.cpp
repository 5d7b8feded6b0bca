// Progressive playback of a 640×480 H.264 file served over loopback HTTP: the CPU
// seconds our player (FLVPlayer on the progressive reader: download, demux, decode,
// picture conversion, sound) spends per second of video, against FFmpeg's own
// `ffmpeg -i http://… -f null -` decoding the same file from the same server in the same
// run; and how long after `play` the first picture arrives.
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
    FLVPlayer player(640, 480, 3);
    QElapsedTimer clock;
    qint64 firstPictureMs = -1;
    bool complete = false;
    QObject::connect(&player, &FLVPlayer::pictureChanged, [&] {
        if (firstPictureMs < 0)
            firstPictureMs = clock.elapsed();
    });
    QEventLoop loop;
    QObject::connect(&player, &FLVPlayer::dispatched, [&](const QString& type) {
        if (type == QLatin1String("complete")) {
            complete = true;
            loop.quit();
        }
    });
    QTimer::singleShot((seconds + 30) * 1000, &loop, &QEventLoop::quit);
    const double ourStart = cpuSeconds(RUSAGE_SELF);
    clock.start();
    player.play(url);
    loop.exec();
    const double ourCpu = cpuSeconds(RUSAGE_SELF) - ourStart;
    const double played = player.duration();
    player.unload();
    if (!complete) {
        std::fprintf(stderr, "playback did not complete\n");
        return 1;
    }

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
    return 0;
}
