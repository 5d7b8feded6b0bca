// CPU per played stream: N Players (320x240 tiles of a 5x5 grid) of 640x480 15 fps
// H.263 streams that ffmpeg publishes into nginx, against `ffmpeg -i rtmp://... -f null -`
// decoding the same N streams, in CPU seconds per stream-second, in one run. Also the
// pictures each Player shows per second, and the peak memory of the process with 25
// Players.
//
//   player_cpu_bench [SECONDS measured per side and N, default 6] [N,N,... default 1,4,16,25]
#include "components/Player/Player.h"
#include "media/StreamReceiver.h"
#include "model/App.h"
#include "model/User.h"
#include "support/NginxRtmpServer.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Both sides run this long before their CPU time is read, so that connecting and starting up are
// left out.
constexpr int warmUpSeconds = 3;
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

// utime + stime of another process, from /proc.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself hold blanks or parentheses, so the
    // fields are counted from the last ')'. Skipping ") " makes the process state index 0, which
    // puts utime at 11 and stime at 12, both in clock ticks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return 0;
}

std::unique_ptr<QProcess> ffmpeg(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral("ffmpeg"),
        QStringList { "-hide_banner", "-loglevel", "error", "-nostdin" } + arguments);
    // The process id is read later for the CPU time, so the start is awaited here.
    process->waitForStarted();
    return process;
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

struct Figures {
    double cpuPerStreamSecond = 0;
    double picturesPerSecond = 0; // per stream
};

Figures ours(int n, int seconds, QWidget& grid)
{
    std::vector<Player*> players;
    std::vector<int> pictures(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        auto config = std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() },
            { "streamname", QStringLiteral("s%1").arg(i) }, { "id", QStringLiteral("u%1").arg(i) },
            { "title", QStringLiteral("u%1").arg(i) }, { "volume", 0 } });
        auto* player = new Player(config, { { "video", false } }, { { "audio", false } },
            Player::Source::Participant, &grid);
        player->setBoxSize(tile.width(), tile.height());
        // Five tiles to a row: i = 7 lands in column 2 of row 1, at x = 640, y = 240.
        player->move(i % 5 * tile.width(), i / 5 * tile.height());
        player->show();
        players.push_back(player);
    }
    runFor(warmUpSeconds * 1000);
    // Pictures are counted as they reach the tiles.
    for (int i = 0; i < n; ++i) {
        // Connected after the warm-up, so the pictures shown during it are not counted. A Player
        // without a receiver at this point is left out and counts as 0 pictures.
        if (StreamReceiver* receiver = players[size_t(i)]->receiver())
            QObject::connect(
                receiver, &StreamReceiver::pictureReady, [&pictures, i] { ++pictures[size_t(i)]; });
    }
    const double before = ownCpuSeconds();
    runFor(seconds * 1000);
    const double used = ownCpuSeconds() - before;
    // Deleted after the CPU time is taken, so that tearing down is not charged, and before
    // pictures goes out of scope, since the handlers write into it. The grid lives on for the next
    // N.
    for (Player* p : players)
        delete p;
    int total = 0;
    for (int count : pictures)
        total += count;
    // With 4 streams over 6 s, 2.4 CPU seconds are 2.4 / 24 = 0.1 per stream-second, and 360
    // pictures are 15 per second and stream.
    return { used / (n * seconds), double(total) / n / seconds };
}

Figures ffmpegDecoders(const QString& address, int n, int seconds)
{
    std::vector<std::unique_ptr<QProcess>> decoders;
    for (int i = 0; i < n; ++i)
        decoders.push_back(ffmpeg({ "-fflags", "nobuffer", "-flags", "low_delay", "-i",
            address + QStringLiteral("/s%1").arg(i), "-f", "null", "-" }));
    runFor(warmUpSeconds * 1000);
    std::vector<double> before;
    // Each decoder's CPU time so far is its own starting point, so only the growth over the
    // measured seconds is summed. Both readings need the process alive, hence stop() comes last.
    for (auto& d : decoders)
        before.push_back(processCpuSeconds(d->processId()));
    runFor(seconds * 1000);
    double used = 0;
    for (size_t i = 0; i < decoders.size(); ++i)
        used += processCpuSeconds(decoders[i]->processId()) - before[i];
    stop(decoders);
    return { used / (n * seconds), 0 };
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 6;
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
    // Taken with the grid shown but before the first Player, as the figure to hold the peak
    // against.
    const qint64 baselineKb = statusKb("VmRSS:");

    std::printf("CPU seconds per stream-second, 640x480 15 fps H.263, %d s per side; "
                "ours: Players painting 320x240 tiles\n",
        seconds);
    std::printf("%4s %12s %12s %7s %14s\n", "N", "ours", "ffmpeg", "ratio", "ours fps/tile");
    bool met = true;
    QList<int> counts { 1, 4, 16, 25 };
    if (argc > 2) {
        counts.clear();
        // Held to 1 to 25, since the grid has 25 places: "4,30,x" becomes 4, 25, 1, as text that
        // is not a number reads as 0.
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
        // Both sides play the same publishers' streams, one side after the other, so neither takes
        // CPU from the other while it is measured.
        const Figures a = ours(n, seconds, grid);
        const Figures b = ffmpegDecoders(nginx.address(), n, seconds);
        stopDetached(publishers);
        // The floor on the divisor avoids a division by zero; if ffmpeg's time reads 0, any use of
        // our own gives a huge ratio and the goal is missed.
        const double ratio = a.cpuPerStreamSecond / std::max(1e-9, b.cpuPerStreamSecond);
        std::printf("%4d %12.4f %12.4f %7.2f %14.1f\n", n, a.cpuPerStreamSecond,
            b.cpuPerStreamSecond, ratio, a.picturesPerSecond);
        met = met && ratio <= 1.3;
        runFor(500);
    }
    // VmHWM is the highest resident size since the process started, so it covers every N that was
    // run.
    std::printf("memory: %lld kB resident before the Players, peak %lld kB with up to 25\n",
        baselineKb, statusKb("VmHWM:"));
    std::printf("goal: ratio at most 1.3 at every N: %s\n", met ? "met" : "not met");
    return met ? 0 : 2;
}
