// A PulseAudio client context that a thread other than its mainloop's disconnects and
// releases, as Qt Multimedia does when it ends its connection at exit, leaves the
// mainloop whole. Each round connects a context to the suite's sound server as Qt does
// (subscribed to the server's events, a playback stream made and ended) and ends it
// the way Qt does, while the server still reports the stream's end. libpulse aborts the
// process when the two threads collide, so the rounds run in a child of this program.
#include <QCoreApplication>
#include <QProcess>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

const char* childMark = "VANTORIX_PULSE_ROUNDS";

template <typename Function> Function find(const char* name)
{
    // As every library that this program loads finds it.
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The libpulse calls a round makes.
struct Pulse {
    using Loop = void;
    using Context = void;
    using Stream = void;
    using Operation = void;
    using Notify = void (*)(void*, void*);
    struct SampleSpec {
        int format;
        unsigned rate;
        unsigned char channels;
    };
    static constexpr int s16le = 3;
    static constexpr int allEvents = 0x02ff;
    enum { Ready = 4, Failed = 5, Terminated = 6 };

    Loop* (*newLoop)() = find<Loop* (*)()>("pa_threaded_mainloop_new");
    int (*start)(Loop*) = find<int (*)(Loop*)>("pa_threaded_mainloop_start");
    void (*lock)(Loop*) = find<void (*)(Loop*)>("pa_threaded_mainloop_lock");
    void (*unlock)(Loop*) = find<void (*)(Loop*)>("pa_threaded_mainloop_unlock");
    void (*wait)(Loop*) = find<void (*)(Loop*)>("pa_threaded_mainloop_wait");
    void (*signal)(Loop*, int) = find<void (*)(Loop*, int)>("pa_threaded_mainloop_signal");
    void (*stop)(Loop*) = find<void (*)(Loop*)>("pa_threaded_mainloop_stop");
    void (*freeLoop)(Loop*) = find<void (*)(Loop*)>("pa_threaded_mainloop_free");
    void* (*api)(Loop*) = find<void* (*)(Loop*)>("pa_threaded_mainloop_get_api");
    Context* (*newContext)(void*, const char*)
        = find<Context* (*)(void*, const char*)>("pa_context_new");
    void (*onState)(Context*, Notify, void*)
        = find<void (*)(Context*, Notify, void*)>("pa_context_set_state_callback");
    void (*onEvent)(Context*, void (*)(Context*, int, unsigned, void*), void*)
        = find<void (*)(Context*, void (*)(Context*, int, unsigned, void*), void*)>(
            "pa_context_set_subscribe_callback");
    int (*connect)(Context*, const char*, int, const void*)
        = find<int (*)(Context*, const char*, int, const void*)>("pa_context_connect");
    int (*state)(Context*) = find<int (*)(Context*)>("pa_context_get_state");
    Operation* (*subscribe)(Context*, int, void*, void*)
        = find<Operation* (*)(Context*, int, void*, void*)>("pa_context_subscribe");
    void (*unrefOperation)(Operation*) = find<void (*)(Operation*)>("pa_operation_unref");
    void (*disconnect)(Context*) = find<void (*)(Context*)>("pa_context_disconnect");
    void (*unref)(Context*) = find<void (*)(Context*)>("pa_context_unref");
    Stream* (*newStream)(Context*, const char*, const SampleSpec*, const void*)
        = find<Stream* (*)(Context*, const char*, const SampleSpec*, const void*)>("pa_stream_new");
    void (*onStreamState)(Stream*, Notify, void*)
        = find<void (*)(Stream*, Notify, void*)>("pa_stream_set_state_callback");
    int (*play)(Stream*, const char*, const void*, int, const void*, Stream*)
        = find<int (*)(Stream*, const char*, const void*, int, const void*, Stream*)>(
            "pa_stream_connect_playback");
    int (*streamState)(Stream*) = find<int (*)(Stream*)>("pa_stream_get_state");
    int (*endStream)(Stream*) = find<int (*)(Stream*)>("pa_stream_disconnect");
    void (*unrefStream)(Stream*) = find<void (*)(Stream*)>("pa_stream_unref");

    bool found() const { return newLoop && newContext && newStream && unrefStream; }
};

// One connection as Qt makes and ends it; false when no sound server answered.
bool round(const Pulse& pulse)
{
    struct Waiter {
        const Pulse* pulse;
        Pulse::Loop* loop;
    };
    const Pulse::Notify wake = [](void*, void* data) {
        const auto* waiter = static_cast<Waiter*>(data);
        waiter->pulse->signal(waiter->loop, 0);
    };
    Pulse::Loop* loop = pulse.newLoop();
    pulse.start(loop);
    Waiter waiter { &pulse, loop };
    pulse.lock(loop);
    Pulse::Context* context = pulse.newContext(pulse.api(loop), "vantorix-test");
    pulse.onState(context, wake, &waiter);
    bool ready = pulse.connect(context, nullptr, 0, nullptr) >= 0;
    while (ready && pulse.state(context) != Pulse::Ready) {
        const int state = pulse.state(context);
        ready = state != Pulse::Failed && state != Pulse::Terminated;
        if (ready)
            pulse.wait(loop);
    }
    pulse.onState(context, nullptr, nullptr);
    if (ready) {
        pulse.onEvent(
            context, [](Pulse::Context*, int, unsigned, void*) {}, nullptr);
        pulse.unrefOperation(pulse.subscribe(context, Pulse::allEvents, nullptr, nullptr));
        const Pulse::SampleSpec format { Pulse::s16le, 16000, 1 };
        Pulse::Stream* stream = pulse.newStream(context, "tone", &format, nullptr);
        pulse.onStreamState(stream, wake, &waiter);
        const int creating = 1;
        if (pulse.play(stream, nullptr, nullptr, 0, nullptr, nullptr) >= 0) {
            while (pulse.streamState(stream) == creating)
                pulse.wait(loop);
        }
        pulse.onStreamState(stream, nullptr, nullptr);
        pulse.endStream(stream);
        pulse.unrefStream(stream);
    }
    pulse.unlock(loop);
    // Ended from this thread while the mainloop's thread runs, without its lock.
    pulse.disconnect(context);
    pulse.unref(context);
    pulse.stop(loop);
    pulse.freeLoop(loop);
    return ready;
}

TEST(PulseContextLock, AContextEndedFromAnotherThreadLeavesItsMainloopWhole)
{
    if (qEnvironmentVariableIsSet(childMark)) {
        const Pulse pulse;
        ASSERT_TRUE(pulse.found());
        if (!round(pulse)) {
            std::printf("no sound server\n");
            return;
        }
        // Rounds side by side: where one of them waits, another one's threads collide. A
        // server that is busy accepting the others may turn a round away; it ends all
        // the same.
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < qEnvironmentVariableIntValue(childMark); ++i)
                    round(pulse);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        std::printf("rounds done\n");
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without the lock, most runs of this size break a mainloop on this machine.
    environment.insert(childMark, "200");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { "--gtest_filter=PulseContextLock.AContextEndedFromAnotherThread*" });
    ASSERT_TRUE(child.waitForFinished(300000));
    const QByteArray output = child.readAll();
    if (output.contains("no sound server"))
        GTEST_SKIP() << "no PulseAudio sound server";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("rounds done")) << output.toStdString();
}

} // namespace
