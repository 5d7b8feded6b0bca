#pragma once

#include "media/MediaPacket.h"

#include <deque>
#include <mutex>
#include <optional>

// The packets a player has received and not decoded yet, shared between the event
// thread that adds them and the worker that takes them. When decoding falls behind (the
// queued pictures span more than the lag bound, or the queue outgrows its count or byte
// bound), the pictures up to the newest key frame are dropped, or all of them and every
// further one until a key frame comes, so delay and memory stay bounded on a slow machine.
// Sequence headers are never dropped: the decoder needs them for what follows.
class DecodeQueue {
public:
    struct Limits {
        qint64 maxLagMs = 500;
        qsizetype maxPackets = 400;
        qsizetype maxBytes = 16 * 1024 * 1024;
    };

    DecodeQueue() = default;
    explicit DecodeQueue(Limits limits)
        : m_limits(limits)
    {
    }

    // True when the queue was empty, so the caller has to start a drain.
    bool push(MediaPacket packet);
    std::optional<MediaPacket> pop();
    // Pictures that come from now on are dropped until a key frame comes.
    void waitForKeyFrame();
    qsizetype size() const;
    qsizetype bytes() const;
    qint64 dropped() const;

private:
    struct Entry {
        MediaPacket packet;
        bool picture = false; // a video frame (not a sequence header or other control)
        bool keyFrame = false;
    };

    bool behind() const;
    void dropBehind();
    void erase(std::deque<Entry>::iterator from, std::deque<Entry>::iterator to, bool pictures);

    mutable std::mutex m_mutex;
    Limits m_limits;
    std::deque<Entry> m_entries;
    qsizetype m_bytes = 0;
    qint64 m_dropped = 0;
    bool m_waitForKeyFrame = false;
};
