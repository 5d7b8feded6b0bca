#pragma once

#include "media/MediaThreadPool.h"

#include <functional>

// Codec work off the event thread, on the threads the process's media workers share
// (MediaThreadPool). Jobs run one at a time in the order they were posted; they hand
// results back by a queued call on an event-thread object, which Qt drops if that object
// is gone. Destruction discards the jobs not yet started and waits for the running one.
class MediaWorker {
public:
    MediaWorker() = default;
    MediaWorker(const MediaWorker&) = delete;
    MediaWorker& operator=(const MediaWorker&) = delete;
    ~MediaWorker() { m_pool.close(m_queue); }

    void post(std::function<void()> job) { m_pool.post(m_queue, std::move(job)); }

private:
    MediaThreadPool& m_pool = MediaThreadPool::shared();
    MediaThreadPool::Queue m_queue;
};
