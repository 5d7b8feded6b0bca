#include "components/Whiteboard/WhiteboardInbox.h"

WhiteboardInbox::WhiteboardInbox(qsizetype maxObjects, Apply apply, QObject* parent)
    : QObject(parent)
    , m_maxObjects(maxObjects)
    , m_apply(std::move(apply))
{
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connect(&m_nextTurn, &QTimer::timeout, this, &WhiteboardInbox::drain);
}

bool WhiteboardInbox::hasTime()
{
    // The turn's budget starts with the first message it sees; the timer marks the
    // next turn.
    if (!m_turn.isValid()) {
        m_turn.start();
        m_nextTurn.start();
    }
    return m_turn.elapsed() < sliceMs;
}

void WhiteboardInbox::push(const QJsonObject& message, Kind kind, quint64 batch)
{
    if (m_queue.empty() && hasTime()) {
        m_apply(message, batch);
        return;
    }
    if (kind == Kind::Clear) {
        while (!m_queue.empty())
            popFront();
    }
    if (kind == Kind::Object && m_objects >= m_maxObjects)
        dropOldestObject();
    if (qsizetype(m_queue.size()) >= maxPending)
        popFront();
    m_queue.push_back({ message, kind, batch });
    if (kind == Kind::Object)
        ++m_objects;
    if (!m_nextTurn.isActive())
        m_nextTurn.start();
}

void WhiteboardInbox::dropReplaysBefore(quint64 batch)
{
    for (Entry& entry : m_queue) {
        if (!entry.dropped && entry.batch != 0 && entry.batch < batch) {
            entry.dropped = true;
            if (entry.kind == Kind::Object)
                --m_objects;
        }
    }
}

void WhiteboardInbox::drain()
{
    m_turn.start();
    while (!m_queue.empty() && m_turn.elapsed() < sliceMs) {
        const Entry entry = m_queue.front();
        popFront();
        if (!entry.dropped)
            m_apply(entry.message, entry.batch);
    }
    if (m_queue.empty())
        m_turn.invalidate();
    else
        m_nextTurn.start();
}

void WhiteboardInbox::dropOldestObject()
{
    m_scan = std::max(m_scan, m_popped);
    while (m_scan < m_popped + m_queue.size()) {
        Entry& entry = m_queue[size_t(m_scan - m_popped)];
        ++m_scan;
        if (entry.kind == Kind::Object && !entry.dropped) {
            entry.dropped = true;
            --m_objects;
            return;
        }
    }
}

void WhiteboardInbox::popFront()
{
    const Entry& entry = m_queue.front();
    if (entry.kind == Kind::Object && !entry.dropped)
        --m_objects;
    m_queue.pop_front();
    ++m_popped;
}
