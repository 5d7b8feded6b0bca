/*
 * Classifies each incoming packet as picture, key frame or neither, then queues it and trims the
 * queue if it has outgrown its limits. The public methods take the mutex, while behind, dropBehind
 * and erase expect it to be held already, since it is not recursive. m_bytes must follow each
 * insertion and removal, because the byte limit is judged by it alone.
 */
#include "DecodeQueue.h"

#include "media/FlvVideoTag.h"

#include <algorithm>

bool DecodeQueue::push(MediaPacket packet)
{
    Entry entry;
    if (packet.kind == MediaPacket::Kind::Video) {
        const auto tag = FlvVideoTag::parse(packet.body);
        // An AVC packet that is not a Nalu carries no picture, so neither the key frame wait nor
        // the picture drops apply to it. A tag that fails to parse is treated likewise.
        entry.picture = tag && tag->frameType != FlvVideoTag::InfoFrame
            && !(tag->codec == FlvVideoTag::Avc && tag->avcPacketType != FlvVideoTag::Nalu);
        entry.keyFrame = entry.picture && tag->isKeyFrame();
    }
    const std::lock_guard lock(m_mutex);
    if (entry.picture && m_waitForKeyFrame) {
        if (!entry.keyFrame) {
            ++m_dropped;
            return false;
        }
        m_waitForKeyFrame = false;
    }
    const bool wasEmpty = m_entries.empty();
    // Counted before the move below, which may leave the packet's body empty.
    m_bytes += packet.body.size();
    entry.packet = std::move(packet);
    m_entries.push_back(std::move(entry));
    if (behind())
        dropBehind();
    return wasEmpty;
}

std::optional<MediaPacket> DecodeQueue::pop()
{
    const std::lock_guard lock(m_mutex);
    if (m_entries.empty())
        return std::nullopt;
    MediaPacket packet = std::move(m_entries.front().packet);
    m_entries.pop_front();
    m_bytes -= packet.body.size();
    return packet;
}

void DecodeQueue::waitForKeyFrame()
{
    const std::lock_guard lock(m_mutex);
    m_waitForKeyFrame = true;
}

qsizetype DecodeQueue::size() const
{
    const std::lock_guard lock(m_mutex);
    return qsizetype(m_entries.size());
}

qsizetype DecodeQueue::bytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_bytes;
}

qint64 DecodeQueue::dropped() const
{
    const std::lock_guard lock(m_mutex);
    return m_dropped;
}

bool DecodeQueue::behind() const
{
    if (qsizetype(m_entries.size()) > m_limits.maxPackets || m_bytes > m_limits.maxBytes)
        return true;
    const auto first = std::find_if(
        m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.picture; });
    if (first == m_entries.end())
        return false;
    const auto last = std::find_if(
        m_entries.rbegin(), m_entries.rend(), [](const Entry& e) { return e.picture; });
    // Widened to signed 64-bit so that timestamps out of order give a negative span, not a huge
    // one. With the default limit, pictures at 1000 and 1501 are behind; at 1500 they are not.
    return qint64(last->packet.timestamp) - qint64(first->packet.timestamp) > m_limits.maxLagMs;
}

void DecodeQueue::dropBehind()
{
    const auto key = std::find_if(
        m_entries.rbegin(), m_entries.rend(), [](const Entry& e) { return e.keyFrame; });
    if (key != m_entries.rend()) {
        // key.base() points one past the key frame, so std::prev lands on it and the frame itself
        // stays. A queue of picture, sound, key, picture becomes sound, key, picture.
        erase(m_entries.begin(), std::prev(key.base()), true);
    } else {
        erase(m_entries.begin(), m_entries.end(), true);
        m_waitForKeyFrame = true;
    }
    // What is left may still be too much: a stream of sound alone, or one key frame
    // after another. The oldest packets go until the bounds hold.
    while (!m_entries.empty()
        && (qsizetype(m_entries.size()) > m_limits.maxPackets || m_bytes > m_limits.maxBytes)) {
        if (m_entries.front().picture) {
            // Later pictures may depend on this one, so all of them go and decoding restarts at a
            // key frame.
            erase(m_entries.begin(), m_entries.end(), true);
            m_waitForKeyFrame = true;
        } else {
            erase(m_entries.begin(), std::next(m_entries.begin()), false);
        }
    }
}

// Removes the pictures in [from, to) (with pictures false: everything there).
void DecodeQueue::erase(
    std::deque<Entry>::iterator from, std::deque<Entry>::iterator to, bool pictures)
{
    // The packets to keep move to the front in their original order; with pictures false, none
    // qualify.
    const auto kept = std::stable_partition(
        from, to, [pictures](const Entry& e) { return pictures && !e.picture; });
    for (auto it = kept; it != to; ++it) {
        m_bytes -= it->packet.body.size();
        ++m_dropped;
    }
    m_entries.erase(kept, to);
}
