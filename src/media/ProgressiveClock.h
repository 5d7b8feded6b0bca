#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// The playback clock of a file that plays while it loads: it runs only while the file
// plays and the data it needs is there, so its time is what has played. It stands while
// paused and while starved (waiting for data), and a seek moves it and starts a new
// generation, which tells whoever waits on the old one that it was overtaken. The end
// of the file is marked under the same lock as a seek, so a seek that came first wins.
class ProgressiveClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Now = std::function<TimePoint()>;

    struct Position {
        quint64 generation;
        double seconds;
    };

    explicit ProgressiveClock(Now now = &std::chrono::steady_clock::now);

    double time() const;
    bool isPaused() const;
    bool isStarved() const;
    // The generation and where its playback starts.
    Position start() const;

    void pause();
    void resume();
    // Stands at `seconds` (never below 0), starved until data for it arrives.
    Position seek(double seconds);
    void setStarved(bool starved);
    // Interrupts every wait for good.
    void stop();

    // Waits until the clock reaches `seconds`; false when a seek or stop came since
    // `generation` began.
    bool waitUntil(double seconds, quint64 generation);
    // The end of the file: the clock stands paused at `seconds`. False, and nothing
    // changes, when a seek or stop came since `generation` began.
    bool finish(double seconds, quint64 generation);

private:
    double timeLocked() const;
    // Takes the time as it stands now as the base, before the clock starts or stops.
    void rebaseLocked();
    bool overtakenLocked(quint64 generation) const;

    const Now m_now;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    double m_base = 0;
    TimePoint m_since;
    bool m_paused = false;
    bool m_starved = true; // nothing has arrived yet
    bool m_stopped = false;
    Position m_start { 0, 0 };
};
