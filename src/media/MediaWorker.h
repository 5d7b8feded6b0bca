#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread of its own for codec work. Jobs run there in the order they were posted;
// they hand results back by a queued call on an event-thread object, which Qt drops if
// that object is gone. Destruction discards the jobs not yet started and waits for the
// running one.
//
// The thread has no event loop: it sleeps on a condition variable between jobs, so a
// posted job costs one futex wake-up rather than an event-loop round (eventfd write,
// poll, dispatch) for every packet of every played stream.
class MediaWorker {
public:
    MediaWorker();
    MediaWorker(const MediaWorker&) = delete;
    MediaWorker& operator=(const MediaWorker&) = delete;
    ~MediaWorker();

    void post(std::function<void()> job);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread; // last, so it starts once the rest exists
};
