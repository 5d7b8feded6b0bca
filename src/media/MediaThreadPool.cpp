#include "MediaThreadPool.h"

#include <pthread.h>

#include <algorithm>

MediaThreadPool::MediaThreadPool(int threads)
{
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([this] { run(); });
}

MediaThreadPool::~MediaThreadPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

// Decoding one stream takes a fraction of a core: a few threads keep up with a full
// class, and leave the rest of the machine to the event thread and the other programs.
MediaThreadPool& MediaThreadPool::shared()
{
    static MediaThreadPool pool(int(std::clamp(std::thread::hardware_concurrency() / 2, 2u, 4u)));
    return pool;
}

void MediaThreadPool::post(Queue& queue, std::function<void()> job)
{
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        if (queue.closed || m_stopping)
            return;
        queue.jobs.push_back(std::move(job));
        if (!queue.ready) {
            queue.ready = true;
            m_ready.push_back(&queue);
            wake = m_sleeping > 0;
        }
    }
    if (wake)
        m_wake.notify_one();
}

void MediaThreadPool::close(Queue& queue)
{
    std::deque<std::function<void()>> discarded;
    std::unique_lock lock(m_mutex);
    queue.closed = true;
    discarded.swap(queue.jobs);
    if (queue.ready && !queue.running)
        m_ready.erase(std::remove(m_ready.begin(), m_ready.end(), &queue), m_ready.end());
    // What the discarded jobs captured goes at once, outside the lock.
    lock.unlock();
    discarded.clear();
    lock.lock();
    m_finished.wait(lock, [&queue] { return !queue.running; });
    queue.ready = false;
}

void MediaThreadPool::run()
{
    pthread_setname_np(pthread_self(), "media worker");
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_sleeping;
        m_wake.wait(lock, [this] { return m_stopping || !m_ready.empty(); });
        --m_sleeping;
        if (m_stopping)
            return;
        Queue& queue = *m_ready.front();
        m_ready.pop_front();
        std::function<void()> job = std::move(queue.jobs.front());
        queue.jobs.pop_front();
        queue.running = true;
        lock.unlock();
        job();
        job = nullptr; // what it captured goes before the next wait, outside the lock
        lock.lock();
        queue.running = false;
        if (queue.closed)
            m_finished.notify_all();
        else if (!queue.jobs.empty())
            m_ready.push_back(&queue); // its next job after the others' turns
        else
            queue.ready = false;
    }
}
