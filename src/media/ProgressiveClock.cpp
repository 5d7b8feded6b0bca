#include "media/ProgressiveClock.h"

#include <algorithm>

namespace {
// A paused clock is looked at again this often, so a wait never oversleeps a change.
constexpr auto longestWait = std::chrono::milliseconds(50);
} // namespace

ProgressiveClock::ProgressiveClock(Now now)
    : m_now(std::move(now))
    , m_since(m_now())
{
}

double ProgressiveClock::timeLocked() const
{
    if (m_paused || m_starved)
        return m_base;
    return m_base + std::chrono::duration<double>(m_now() - m_since).count();
}

void ProgressiveClock::rebaseLocked()
{
    m_base = timeLocked();
    m_since = m_now();
}

bool ProgressiveClock::overtakenLocked(quint64 generation) const
{
    return m_stopped || generation != m_start.generation;
}

double ProgressiveClock::time() const
{
    std::lock_guard lock(m_mutex);
    return timeLocked();
}

bool ProgressiveClock::isPaused() const
{
    std::lock_guard lock(m_mutex);
    return m_paused;
}

bool ProgressiveClock::isStarved() const
{
    std::lock_guard lock(m_mutex);
    return m_starved;
}

ProgressiveClock::Position ProgressiveClock::start() const
{
    std::lock_guard lock(m_mutex);
    return m_start;
}

void ProgressiveClock::pause()
{
    std::lock_guard lock(m_mutex);
    rebaseLocked();
    m_paused = true;
}

void ProgressiveClock::resume()
{
    {
        std::lock_guard lock(m_mutex);
        rebaseLocked();
        m_paused = false;
    }
    m_wake.notify_all();
}

ProgressiveClock::Position ProgressiveClock::seek(double seconds)
{
    Position position;
    {
        std::lock_guard lock(m_mutex);
        m_base = std::max(0.0, seconds);
        m_since = m_now();
        m_starved = true;
        m_start = { m_start.generation + 1, m_base };
        position = m_start;
    }
    m_wake.notify_all();
    return position;
}

void ProgressiveClock::setStarved(bool starved)
{
    {
        std::lock_guard lock(m_mutex);
        if (starved == m_starved)
            return;
        rebaseLocked();
        m_starved = starved;
    }
    m_wake.notify_all();
}

void ProgressiveClock::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_wake.notify_all();
}

bool ProgressiveClock::waitUntil(double seconds, quint64 generation)
{
    std::unique_lock lock(m_mutex);
    while (!overtakenLocked(generation) && timeLocked() < seconds) {
        const bool standing = m_paused || m_starved;
        const auto remaining = std::chrono::duration_cast<TimePoint::duration>(
            std::chrono::duration<double>(seconds - timeLocked()));
        m_wake.wait_for(
            lock, standing ? longestWait : std::min<TimePoint::duration>(remaining, longestWait));
    }
    return !overtakenLocked(generation);
}

bool ProgressiveClock::finish(double seconds, quint64 generation)
{
    std::lock_guard lock(m_mutex);
    if (overtakenLocked(generation))
        return false;
    m_base = seconds;
    m_since = m_now();
    m_paused = true;
    m_starved = false;
    return true;
}
