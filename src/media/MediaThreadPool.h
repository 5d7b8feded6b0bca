#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that run the codec jobs of every MediaWorker in the process, so that a
// class of many played streams has a thread per core at most rather than one per stream,
// and a thread that finishes one stream's job goes on with the next stream's without
// sleeping. A worker's jobs run one at a time, in the order posted; the workers that
// have jobs take turns, one job each.
//
// The threads have no event loop: they sleep on a condition variable between jobs, so a
// posted job costs at most one futex wake-up rather than an event-loop round.
class MediaThreadPool {
public:
    // The jobs of one worker.
    struct Queue {
        std::deque<std::function<void()>> jobs;
        bool ready = false; // waiting for a thread, or running
        bool running = false;
        bool closed = false;
    };

    explicit MediaThreadPool(int threads);
    MediaThreadPool(const MediaThreadPool&) = delete;
    MediaThreadPool& operator=(const MediaThreadPool&) = delete;
    ~MediaThreadPool();

    // The pool the media workers of this process share.
    static MediaThreadPool& shared();

    void post(Queue& queue, std::function<void()> job);
    // Discards the queue's jobs not started yet, waits for the running one, and takes no
    // more; the queue may go once this returns.
    void close(Queue& queue);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished; // a job ended
    std::deque<Queue*> m_ready;
    int m_sleeping = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads; // last, so they start once the rest exists
};
