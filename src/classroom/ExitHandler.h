#pragma once

#include <QObject>

class ClassroomShell;

// Forced exit and second login: the two ways the room sends the participant away.
class ExitHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int secondLoginPortraitDelayMs = 3000;
    static constexpr int secondLoginExitDelayMs = 200;

    explicit ExitHandler(ClassroomShell& shell, QObject* parent = nullptr);

    // A "priavte_msg" of type "forceexit": the pop-up opens when it is meant for this
    // participant's account.
    void forceExit(const QJsonObject& message);
    // Another visit logged in with this account: the alert, three seconds later the
    // portrait screen, then the return address (a web address only) and the exit.
    void secondLogin();

private:
    ClassroomShell& m_shell;
};
