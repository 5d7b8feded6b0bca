#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

// The messages that change the canvas, live or replayed, applied in their order and in
// slices: while the present turn of the event loop has spent less than `sliceMs` on
// them a message is applied at once, later ones wait for the next turns. However many
// objects a flood or a stored page brings, the event thread stays responsive.
//
// What waits is bounded by count before any work is done on it: past `maxObjects`
// waiting objects the oldest is dropped (the canvas would make room for newer ones
// anyway), past `maxPending` the oldest message of any kind, and a clear drops every
// message before it.
class WhiteboardInbox : public QObject {
    Q_OBJECT
public:
    static constexpr int sliceMs = 8;
    static constexpr qsizetype maxPending = 20000;

    enum class Kind { Object, Change, Clear };
    using Apply = std::function<void(const QJsonObject& message, quint64 batch)>;

    WhiteboardInbox(qsizetype maxObjects, Apply apply, QObject* parent = nullptr);

    // `batch` tells a replay's messages (its number) from live ones (0).
    void push(const QJsonObject& message, Kind kind, quint64 batch = 0);
    // Drops the waiting messages of every replay before `batch`.
    void dropReplaysBefore(quint64 batch);
    qsizetype pending() const { return qsizetype(m_queue.size()); }

private:
    struct Entry {
        QJsonObject message;
        Kind kind;
        quint64 batch;
        bool dropped = false;
    };

    bool hasTime();
    void drain();
    void dropOldestObject();
    void popFront();

    qsizetype m_maxObjects;
    Apply m_apply;
    std::deque<Entry> m_queue;
    // Absolute positions: m_popped entries have left the front of the queue so far.
    quint64 m_popped = 0;
    quint64 m_scan = 0;
    qsizetype m_objects = 0;
    QElapsedTimer m_turn;
    QTimer m_nextTurn;
};
