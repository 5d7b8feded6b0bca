#pragma once

#include "media/AvPointers.h"
#include "media/ProgressiveClock.h"

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <mutex>

// The packets read ahead of playback, bounded in bytes. The reading thread puts them in
// and waits while the queue is full; the playing thread takes them out. When it finds
// the queue empty before the end, the playback clock starves and stands until the
// buffer time's worth of data is there again (or the end, or a full queue). A seek
// restarts the queue for its generation: older packets are dropped, and the reading
// thread is told where to read from.
class ProgressivePacketQueue {
public:
    enum class Outcome { Packet, Ended, Failed, Overtaken };
    struct Taken {
        Outcome outcome;
        AvPacketPtr packet;
    };
    struct NextRead {
        bool closed;
        ProgressiveClock::Position from;
    };

    ProgressivePacketQueue(ProgressiveClock& clock, double bufferSeconds, qint64 capacityBytes);

    // The reading thread. Waits while the queue of `reading` is full or ended; gives the
    // generation to read for, with its place when it is a new one.
    NextRead nextRead(quint64 reading);
    // Dropped when a seek came since `generation`; `seconds` is the packet's time.
    void push(AvPacketPtr packet, double seconds, quint64 generation);
    // False, changing nothing, when a seek came since `generation`.
    bool end(quint64 generation, bool failed);

    // The owner.
    void restart(ProgressiveClock::Position from);
    void close();

    // The playing thread: the next packet of `generation`, waiting as the clock starves.
    Taken take(quint64 generation);
    // Waits until a seek or close overtakes `generation`.
    void waitOvertaken(quint64 generation);

private:
    struct Entry {
        AvPacketPtr packet;
        qint64 bytes;
    };

    bool overtakenLocked(quint64 generation) const;
    bool bufferedLocked() const;

    ProgressiveClock& m_clock;
    const double m_bufferSeconds;
    const qint64 m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_entries;
    qint64 m_bytes = 0;
    double m_aheadUntil = 0; // the latest packet time read for this generation
    bool m_ended = false;
    bool m_failed = false;
    bool m_closed = false;
    ProgressiveClock::Position m_from { 0, 0 };
};
