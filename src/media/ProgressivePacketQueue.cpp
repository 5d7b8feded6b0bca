#include "media/ProgressivePacketQueue.h"

#include <algorithm>

namespace {
// What a queued packet costs beyond its data, so a stream of tiny packets is bounded too.
constexpr qint64 entryOverhead = 256;
} // namespace

ProgressivePacketQueue::ProgressivePacketQueue(
    ProgressiveClock& clock, double bufferSeconds, qint64 capacityBytes)
    : m_clock(clock)
    , m_bufferSeconds(bufferSeconds)
    , m_capacity(capacityBytes)
{
}

bool ProgressivePacketQueue::overtakenLocked(quint64 generation) const
{
    return m_closed || generation != m_from.generation;
}

bool ProgressivePacketQueue::bufferedLocked() const
{
    return m_ended || m_bytes >= m_capacity
        || (!m_entries.empty() && m_aheadUntil - m_clock.time() >= m_bufferSeconds);
}

ProgressivePacketQueue::NextRead ProgressivePacketQueue::nextRead(quint64 reading)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(
        lock, [&] { return overtakenLocked(reading) || (!m_ended && m_bytes < m_capacity); });
    return { m_closed, m_from };
}

void ProgressivePacketQueue::push(AvPacketPtr packet, double seconds, quint64 generation)
{
    {
        std::lock_guard lock(m_mutex);
        if (overtakenLocked(generation))
            return;
        const qint64 bytes = packet->size + entryOverhead;
        m_entries.push_back({ std::move(packet), bytes });
        m_bytes += bytes;
        m_aheadUntil = std::max(m_aheadUntil, seconds);
    }
    m_wake.notify_all();
}

bool ProgressivePacketQueue::end(quint64 generation, bool failed)
{
    {
        std::lock_guard lock(m_mutex);
        if (overtakenLocked(generation))
            return false;
        m_ended = true;
        m_failed = failed;
    }
    m_wake.notify_all();
    return true;
}

void ProgressivePacketQueue::restart(ProgressiveClock::Position from)
{
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_bytes = 0;
        m_aheadUntil = from.seconds;
        m_ended = false;
        m_failed = false;
        m_from = from;
    }
    m_wake.notify_all();
}

void ProgressivePacketQueue::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_wake.notify_all();
}

ProgressivePacketQueue::Taken ProgressivePacketQueue::take(quint64 generation)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (overtakenLocked(generation))
            return { Outcome::Overtaken, nullptr };
        if (!m_entries.empty() && (!m_clock.isStarved() || bufferedLocked())) {
            m_clock.setStarved(false);
            Entry entry = std::move(m_entries.front());
            m_entries.pop_front();
            m_bytes -= entry.bytes;
            lock.unlock();
            m_wake.notify_all(); // room for the reading thread
            return { Outcome::Packet, std::move(entry.packet) };
        }
        if (m_entries.empty() && m_ended) {
            if (!m_failed)
                return { Outcome::Ended, nullptr };
            m_clock.setStarved(true); // stands where the data ran out
            return { Outcome::Failed, nullptr };
        }
        m_clock.setStarved(true);
        m_wake.wait(lock);
    }
}

void ProgressivePacketQueue::waitOvertaken(quint64 generation)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return overtakenLocked(generation); });
}
