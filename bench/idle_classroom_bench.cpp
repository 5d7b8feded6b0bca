// What an idle classroom costs: the client program sitting in a room of the local room
// with nobody on the floor and the notice running, against a program that shows a blank
// web view in a window of the same size. Each runs as a child process; once it has
// settled, the processor time of its whole process tree over the measured stretch is
// read from /proc. The goal: the client spends at most 1 % of a core.
//
//   idle_classroom_bench [SECONDS measured, default 30]
//
// The client is this build's program on the platform this bench is given (run it under
// xvfb-run to measure a real window; without a display both run offscreen).
#include "support/LocalRoom.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

namespace {

// How long a program gets to start, open its window and, for the client, enter the room.
constexpr int settleSeconds = 15;
const QSize windowSize(1280, 720);

// The processor time of a process and of every living descendant, in clock ticks.
qint64 treeTicks(qint64 root)
{
    QHash<qint64, qint64> parents;
    QHash<qint64, qint64> ticks;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The fields after the command name, which may hold blanks and parentheses.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        parents.insert(pid, fields.at(1).toLongLong());
        ticks.insert(pid, fields.at(11).toLongLong() + fields.at(12).toLongLong());
    }
    qint64 sum = 0;
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it) {
        for (qint64 pid = it.key(); pid > 1; pid = parents.value(pid, 0)) {
            if (pid == root) {
                sum += it.value();
                break;
            }
        }
    }
    return sum;
}

struct Cost {
    double cpuSeconds = 0;
    double seconds = 0;
    double coreShare() const { return seconds > 0 ? cpuSeconds / seconds : 0; }
};

Cost measure(QProcess& program, int seconds)
{
    testsupport::runEventLoop(settleSeconds * 1000);
    if (program.state() != QProcess::Running)
        return {};
    const qint64 pid = program.processId();
    QElapsedTimer clock;
    const qint64 before = treeTicks(pid);
    clock.start();
    testsupport::runEventLoop(seconds * 1000);
    const qint64 after = treeTicks(pid);
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    return { double(after - before) / ticksPerSecond, double(clock.elapsed()) / 1000 };
}

void stop(QProcess& program)
{
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

QProcessEnvironment environment(const QString& configHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    return environment;
}

// The reference: a window of the same size holding a blank web view, and nothing else.
int showBlankWebView()
{
    QWebEngineView view;
    view.resize(windowSize);
    view.load(QUrl(QStringLiteral("about:blank")));
    view.show();
    return qApp->exec();
}

QString invocationLink()
{
    const auto b64
        = [](const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); };
    return QStringLiteral(
        "vantorix://action=gotomeeting&id=idle&username=%1&title=%2&role=0&room=idle")
        .arg(b64(QStringLiteral("老师")), b64(QStringLiteral("空闲课堂")));
}

void report(const char* what, const Cost& cost)
{
    std::printf("%-36s %6.2f CPU-s in %5.1f s: %5.2f %% of a core\n", what, cost.cpuSeconds,
        cost.seconds, 100 * cost.coreShare());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--blank-web-view") {
        QApplication app(argc, argv);
        return showBlankWebView();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 30;
    std::printf("idle for %d s after %d s to settle, window %dx%d, platform %s\n", seconds,
        settleSeconds, windowSize.width(), windowSize.height(),
        qPrintable(QGuiApplication::platformName()));

    QTemporaryDir home;
    QProcess reference;
    reference.setProcessEnvironment(environment(home.path()));
    reference.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reference.start(QCoreApplication::applicationFilePath(), { "--blank-web-view" });
    const Cost blank = measure(reference, seconds);
    stop(reference);
    report("blank web view", blank);

    LocalRoom room;
    if (!room.start()) {
        std::printf("the local room did not start\n");
        return 1;
    }
    RoomWatcher watcher(room.wsPort(), QStringLiteral("idle"), QStringLiteral("watcher"));
    QProcess client;
    client.setProcessEnvironment(environment(home.path()));
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(VANTORIX_BINARY_DIR "/src/app/vantorix"),
        { "--config", room.settingsPath(), invocationLink() });
    const Cost idle = measure(client, seconds);
    const bool entered = watcher.user(QStringLiteral("joined"), QStringLiteral("idle")).has_value();
    stop(client);
    report("client idle in a room", idle);
    if (!entered) {
        std::printf("the client did not enter the room: no figure\n");
        return 1;
    }
    std::printf("client / blank web view: %.2f CPU-s against %.2f; goal at most 1 %% of a core\n",
        idle.cpuSeconds, blank.cpuSeconds);
    return idle.coreShare() <= 0.01 ? 0 : 2;
}
