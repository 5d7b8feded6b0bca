// How evenly the machine's microphone delivers sound: the intervals between the pieces
// MicrophoneSource hands out, and their lengths, over a few seconds of capture. A live
// stream carries sound as it arrives, so long intervals become audible bursts.
#include "media/CaptureRegistry.h"
#include "media/FrameClock.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Takes a copy to sort, so the caller's values keep their order. With 8 values p = 0.5 gives index
// 4, and p = 1.0 gives 8, held to 7, the maximum; no values give 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}
} // namespace

int main(int argc, char** argv)
{
    // Like the other benchmarks it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 6;
    if (QMediaDevices::audioInputs().isEmpty()) {
        std::printf("no microphone listed (start PulseAudio first); nothing to measure\n");
        return 1;
    }
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Never);
    auto microphone = CaptureRegistry::microphone(-1);
    if (!microphone) {
        std::printf("the default microphone could not be opened\n");
        return 1;
    }
    std::printf("microphone: %s\n", qPrintable(CaptureRegistry::microphoneNames().value(0)));

    QElapsedTimer clock;
    clock.start();
    std::vector<double> intervals;
    std::vector<double> lengths;
    std::vector<double> ages;
    qint64 last = -1;
    qint64 firstAt = -1;
    qint64 samples = 0;
    QObject::connect(microphone.get(), &AudioSource::samplesCaptured, [&](const AudioChunk& c) {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            intervals.push_back(double(now - last) / 1e6);
        else
            firstAt = now;
        last = now;
        lengths.push_back(double(c.durationUs()) / 1000);
        ages.push_back(double(FrameClock::elapsed(c.timestamp, FrameClock::now())));
        samples += c.frames();
    });
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    std::printf("first sound after %.0f ms, %zu pieces, %.2f s of sound in %d s\n",
        double(firstAt) / 1e6, lengths.size(), double(samples) / 16000, seconds);
    std::printf("interval between pieces: median %.1f ms, p95 %.1f ms, max %.1f ms\n",
        percentile(intervals, 0.5), percentile(intervals, 0.95), percentile(intervals, 1.0));
    std::printf("piece length: median %.1f ms, max %.1f ms\n", percentile(lengths, 0.5),
        percentile(lengths, 1.0));
    return 0;
}
