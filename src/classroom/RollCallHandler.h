#pragma once

#include <QObject>

class ClassroomShell;
class DelayedCalls;

// Roll call: the pane comes up at once and its component starts half a second later,
// once the pane stands. The pane stays while a start is pending: the count a new roll
// call replaces can run out within that half second, and its end must not hide the
// pane the new count runs in.
class RollCallHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int startDelayMs = 500;

    // The delays are the dispatcher's, so they end with it.
    RollCallHandler(ClassroomShell& shell, DelayedCalls& delays, QObject* parent = nullptr);

    // "calltheroll": its `second` becomes `calltherolltime` of App.
    void callTheRoll(const QJsonObject& message);
    bool isStartPending() const { return m_pendingStarts > 0; }

private:
    ClassroomShell& m_shell;
    DelayedCalls& m_delays;
    int m_pendingStarts = 0;
};
