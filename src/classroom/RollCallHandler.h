#pragma once

#include <QObject>

class ClassroomShell;

// Roll call: the pane comes up at once and its component starts half a second later,
// once the pane stands.
class RollCallHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int startDelayMs = 500;

    explicit RollCallHandler(ClassroomShell& shell, QObject* parent = nullptr);

    // "calltheroll": its `second` becomes `calltherolltime` of App.
    void callTheRoll(const QJsonObject& message);

private:
    ClassroomShell& m_shell;
};
