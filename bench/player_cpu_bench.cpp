// CPU per played stream: N Players (320x240 tiles of a 5x5 grid) of 640x480 15 fps
// H.263 streams that ffmpeg publishes into nginx, against `ffmpeg -i rtmp://... -f null -`
// decoding the same N streams (full-size decoding alone), and beside it ffmpeg decoding
// at half size and converting to RGB (the work a tile's picture takes before painting), in
// CPU seconds per stream-second, in one run. Every side is measured over the same stretch
// of decoded pictures of each stream. Also the pictures per second each side decodes per
// stream, and the peak memory for each N.
//
//   player_cpu_bench [SECONDS measured per side and N, default 10] [N,N,... default 1,4,16,25]
#include "components/Player/Player.h"
#include "media/StreamReceiver.h"
#include "model/App.h"
#include "model/User.h"
#include "support/NginxRtmpServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr QSize tile(320, 240);

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// User and system time of all threads of this process, so decoding on other threads counts too.
// Child processes are not included, which keeps the ffmpeg processes out of our figure.
double ownCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU time another process's threads have run, from the scheduler's nanosecond
// counts: its utime and stime are in clock ticks, a fifth of what one decoder uses in 10 s.
double processCpuSeconds(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    qint64 ns = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            ns += schedstat.readAll().split(' ').first().toLongLong();
    }
    return double(ns) / 1e9;
}

qint64 statusKb(const char* key, qint64 pid = 0)
{
    QFile status(
        pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return 0;
}

// A publisher runs apart from this process, so that its pipes and exit notifier are not
// polled by the event loop whose cost is measured: a client has no such processes.
qint64 detachedFfmpeg(const QStringList& arguments)
{
    // This object goes at the end of the function while the detached process runs on, so the
    // returned pid is the only hold on it; stopDetached() needs it.
    QProcess process;
    process.setProgram(QStringLiteral("ffmpeg"));
    process.setArguments(
        QStringList { "-hide_banner", "-loglevel", "error", "-nostdin" } + arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    process.startDetached(&pid);
    return pid;
}

// Detached processes cannot be awaited through QProcess, so their end is read from /proc, for at
// most 100 * 20 ms = 2 s each. The stream names are used again for the next N, so the old
// publishers should be gone by then.
void stopDetached(std::vector<qint64>& pids)
{
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGKILL);
    // Gone, or a zombie that whoever adopted it has not reaped yet.
    const auto running = [](qint64 pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
    };
    for (const qint64 pid : pids) {
        for (int i = 0; i < 100 && running(pid); ++i)
            runFor(20);
    }
    pids.clear();
}

void stop(std::vector<std::unique_ptr<QProcess>>& processes)
{
    for (auto& p : processes) {
        p->kill();
        p->waitForFinished();
    }
    processes.clear();
}

// Every side is measured over the same stretch of each stream: from its skipPictures-th
// decoded picture on, for the seconds asked. ffmpeg probes a stream before it decodes it,
// and a Player connects and opens its decoder: neither is steady before that.
constexpr int skipPictures = 45;
constexpr int startDeadlineMs = 30000;

template <typename Ready> bool waitFor(Ready ready, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > ms)
            return false;
        runFor(50);
    }
    return true;
}

// The picture counts once every stream has decoded skipPictures.
std::vector<int> steadyCounts(const std::vector<int>& pictures)
{
    waitFor(
        [&] {
            return std::all_of(
                pictures.begin(), pictures.end(), [](int p) { return p >= skipPictures; });
        },
        startDeadlineMs);
    return pictures;
}

struct Figures {
    double cpuPerStreamSecond = 0;
    double picturesPerSecond = 0; // per stream
    qint64 peakKb = 0; // ours: the process's; a reference: the largest of its processes
};

Figures ours(int n, int seconds, QWidget& grid)
{
    std::vector<Player*> players;
    std::vector<int> pictures(size_t(n), 0);
    QList<QMetaObject::Connection> counters;
    for (int i = 0; i < n; ++i) {
        auto config = std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() },
            { "streamname", QStringLiteral("s%1").arg(i) }, { "id", QStringLiteral("u%1").arg(i) },
            { "title", QStringLiteral("u%1").arg(i) }, { "volume", 0 } });
        auto* player = new Player(config, { { "video", false } }, { { "audio", false } },
            Player::Source::Participant, &grid);
        player->setBoxSize(tile.width(), tile.height());
        player->move(i % 5 * tile.width(), i / 5 * tile.height());
        player->show();
        players.push_back(player);
    }
    // Pictures are counted as they reach the tiles; a receiver is made once connected.
    const auto counting = [&] {
        for (int i = 0; i < n; ++i) {
            StreamReceiver* receiver = players[size_t(i)]->receiver();
            if (!receiver)
                return false;
            if (counters.size() == i)
                counters.append(QObject::connect(receiver, &StreamReceiver::pictureReady,
                    [&pictures, i] { ++pictures[size_t(i)]; }));
        }
        return true;
    };
    waitFor(counting, startDeadlineMs);
    const std::vector<int> first = steadyCounts(pictures);
    const double before = ownCpuSeconds();
    runFor(seconds * 1000);
    const double used = ownCpuSeconds() - before;
    int total = 0;
    for (int i = 0; i < n; ++i)
        total += pictures[size_t(i)] - first[size_t(i)];
    for (const auto& c : counters)
        QObject::disconnect(c);
    for (Player* p : players)
        delete p;
    return { used / (n * seconds), double(total) / n / seconds, statusKb("VmHWM:") };
}

// n ffmpeg processes decoding the n streams with the options given before the input and
// after it, each telling the pictures it has decoded.
Figures ffmpegDecoders(
    const QString& address, int n, int seconds, const QStringList& input, const QStringList& output)
{
    std::vector<std::unique_ptr<QProcess>> decoders;
    std::vector<int> pictures(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(
            process.get(), &QProcess::readyReadStandardOutput, [p = process.get(), &pictures, i] {
                while (p->canReadLine()) {
                    const QByteArray line = p->readLine().trimmed();
                    if (line.startsWith("frame="))
                        pictures[size_t(i)] = line.mid(6).toInt();
                }
            });
        process->start(QStringLiteral("ffmpeg"),
            QStringList { "-hide_banner", "-loglevel", "error", "-nostdin", "-stats_period", "0.1",
                "-progress", "pipe:1", "-fflags", "nobuffer", "-flags", "low_delay" }
                + input + QStringList { "-i", address + QStringLiteral("/s%1").arg(i) } + output
                + QStringList { "-f", "null", "-" });
        process->waitForStarted();
        decoders.push_back(std::move(process));
    }
    const std::vector<int> first = steadyCounts(pictures);
    std::vector<double> before;
    for (auto& d : decoders)
        before.push_back(processCpuSeconds(d->processId()));
    runFor(seconds * 1000);
    double used = 0;
    int total = 0;
    qint64 peakKb = 0;
    for (size_t i = 0; i < decoders.size(); ++i) {
        used += processCpuSeconds(decoders[i]->processId()) - before[i];
        total += pictures[i] - first[i];
        peakKb = std::max(peakKb, statusKb("VmHWM:", decoders[i]->processId()));
    }
    stop(decoders);
    return { used / (n * seconds), double(total) / n / seconds, peakKb };
}

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') : "?";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 10;
    NginxRtmpServer nginx;
    QString error;
    if (!nginx.start(&error)) {
        std::printf("nginx did not start: %s\n", qPrintable(error));
        return 1;
    }
    App::rtmp = nginx.address();
    User::id = QStringLiteral("bench");
    QWidget grid;
    grid.resize(tile.width() * 5, tile.height() * 5);
    grid.show();
    const qint64 baselineKb = statusKb("VmRSS:");

    std::printf("CPU seconds per stream-second, 640x480 15 fps H.263, over %d s of each stream "
                "from its %dth decoded picture on, on every side.\n"
                "ours: Players decoding at half size, converting to RGB and painting 320x240 "
                "tiles, in this process\n"
                "decode: ffmpeg -f null, one process a stream, full-size decoding only\n"
                "half+rgb: ffmpeg -lowres 1 -pix_fmt bgra -f null, half-size decoding and "
                "colour conversion\n"
                "load average at the start: %s\n",
        seconds, skipPictures, loadAverage().constData());
    std::printf("%4s %9s %9s %6s %9s %6s %8s %8s %8s %10s %10s\n", "N", "ours", "decode", "ratio",
        "half+rgb", "ratio", "fps ours", "fps dec", "fps h+r", "peak kB", "ffmpeg kB");
    bool met = true;
    QList<int> counts { 1, 4, 16, 25 };
    if (argc > 2) {
        counts.clear();
        for (const QString& n : QString::fromLatin1(argv[2]).split(u','))
            counts.append(std::clamp(n.toInt(), 1, 25));
    }
    for (const int n : counts) {
        std::vector<qint64> publishers;
        for (int i = 0; i < n; ++i)
            publishers.push_back(detachedFfmpeg({ "-re", "-f", "lavfi", "-i",
                "testsrc=size=640x480:rate=15", "-c:v", "flv", "-q:v", "8", "-g", "25", "-f", "flv",
                nginx.address() + QStringLiteral("/s%1").arg(i) }));
        runFor(1500);
        // The peak resident size from here on is this N's.
        if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly))
            clear.write("5");
        const Figures a = ours(n, seconds, grid);
        const Figures b = ffmpegDecoders(nginx.address(), n, seconds, {}, {});
        const Figures c = ffmpegDecoders(
            nginx.address(), n, seconds, { "-lowres", "1" }, { "-pix_fmt", "bgra" });
        stopDetached(publishers);
        const double ratio = a.cpuPerStreamSecond / std::max(1e-9, b.cpuPerStreamSecond);
        std::printf("%4d %9.4f %9.4f %6.2f %9.4f %6.2f %8.1f %8.1f %8.1f %10lld %10lld\n", n,
            a.cpuPerStreamSecond, b.cpuPerStreamSecond, ratio, c.cpuPerStreamSecond,
            a.cpuPerStreamSecond / std::max(1e-9, c.cpuPerStreamSecond), a.picturesPerSecond,
            b.picturesPerSecond, c.picturesPerSecond, a.peakKb, b.peakKb);
        std::fflush(stdout);
        met = met && ratio <= 1.3;
        runFor(500);
    }
    std::printf("load average at the end: %s\n", loadAverage().constData());
    std::printf("memory: %lld kB resident before the Players; peak kB: of this process while "
                "the N Players play, and of the largest ffmpeg decoder\n",
        baselineKb);
    std::printf("goal: ratio at most 1.3 at every N: %s\n", met ? "met" : "not met");
    return met ? 0 : 2;
}
