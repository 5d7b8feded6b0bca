#pragma once

#include <QObject>

class ClassroomShell;
class DelayedCalls;

// Roll call: the pane comes up at once and its component starts half a second later,
// once the pane stands.
class RollCallHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int startDelayMs = 500;

    // The delays are the dispatcher's, so they end with it.
    RollCallHandler(ClassroomShell& shell, DelayedCalls& delays, QObject* parent = nullptr);

    // "calltheroll": its `second` becomes `calltherolltime` of App.
    void callTheRoll(const QJsonObject& message);

private:
    ClassroomShell& m_shell;
    DelayedCalls& m_delays;
};
