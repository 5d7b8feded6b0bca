#pragma once

#include <QJsonObject>

class ClassroomShell;

// Chat routing: public messages, the chat history and private chat go to the chat panel
// of the shell, one record at a time.
class ChatRouter {
public:
    explicit ChatRouter(ClassroomShell& shell)
        : m_shell(shell)
    {
    }

    // "public_msg": each record of `data` in turn; a record that is no object ends it.
    void publicMessage(const QJsonObject& message);
    // "chathistory": the records of `data` as one {"action":"chathistory"} command.
    void chatHistory(const QJsonObject& message);
    // A "priavte_msg" without a type.
    void privateMessage(const QJsonObject& message);

private:
    ClassroomShell& m_shell;
};
