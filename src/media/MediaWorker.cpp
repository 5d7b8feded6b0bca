/*
 * Runs posted jobs one at a time on its own thread, with the mutex guarding the job list and stop
 * flag but released while a job runs, so jobs may post more.
 */
#include "MediaWorker.h"

#include <pthread.h>

MediaWorker::MediaWorker()
    : m_thread([this] { run(); })
{
}

MediaWorker::~MediaWorker()
{
    // Declared outside the lock's scope, so the dropped jobs and their captures are destroyed
    // after the join, with the mutex free.
    std::deque<std::function<void()>> discarded;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        discarded.swap(m_jobs);
    }
    m_wake.notify_one();
    m_thread.join();
}

void MediaWorker::post(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void MediaWorker::run()
{
    pthread_setname_np(pthread_self(), "media worker");
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr; // what it captured goes before the next wait, outside the lock
        lock.lock();
    }
}
