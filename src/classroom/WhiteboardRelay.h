#pragma once

#include <QJsonObject>

class ClassroomShell;

// Whiteboard relay: drawing and paging broadcasts and the local participant's
// whiteboard right go to the whiteboard tab, once it has been built.
class WhiteboardRelay {
public:
    explicit WhiteboardRelay(ClassroomShell& shell)
        : m_shell(shell)
    {
    }

    // A drawing broadcast, whoever sent it.
    void draw(const QJsonObject& message);
    // "whiteboardpage": the sender has turned the page already.
    void turnPage(const QJsonObject& message);
    // A "changeuserfields" of the key "whiteboard", for the local participant only.
    void changeRight(const QJsonObject& message, bool own);

private:
    ClassroomShell& m_shell;
};
