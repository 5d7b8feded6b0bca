#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// A thread of its own for codec work. Jobs run there in the order they were posted;
// they hand results back by a queued call on an event-thread object, which Qt drops if
// that object is gone. Destruction discards the jobs not yet started and waits for the
// running one.
class MediaWorker {
public:
    MediaWorker();
    MediaWorker(const MediaWorker&) = delete;
    MediaWorker& operator=(const MediaWorker&) = delete;
    ~MediaWorker();

    void post(std::function<void()> job);

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_context;
};
