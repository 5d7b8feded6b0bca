/*
 * Unpacks the room's chat messages for the chat panel: public and history messages carry an inner
 * array of records, while a private message is passed on whole. The panel is asked for at each
 * call, and a message that finds none is dropped.
 */
#include "classroom/ChatRouter.h"

#include "classroom/ClassroomShell.h"
#include "classroom/MessageValues.h"
#include "model/ICommunication.h"
#include "net/SignallingProtocol.h"

using namespace SignallingProtocol;

void ChatRouter::publicMessage(const QJsonObject& message)
{
    const std::optional<QJsonArray> records = MessageValues::innerArray(message.value(Key::data));
    ICommunication* chat = m_shell.chat();
    if (!records || !chat)
        return;
    for (const QJsonValue& record : *records) {
        // Records ahead of the bad one have already reached the panel and stay there.
        if (!record.isObject())
            return;
        chat->setMessage(record.toObject());
    }
}

void ChatRouter::chatHistory(const QJsonObject& message)
{
    const std::optional<QJsonArray> records = MessageValues::innerArray(message.value(Key::data));
    ICommunication* chat = m_shell.chat();
    if (!records || !chat)
        return;
    // The array goes on unchecked, so unlike in publicMessage an element that is no object does
    // not end it.
    chat->setMessage({ { Key::action, Action::chatHistory }, { Key::data, *records } });
}

void ChatRouter::privateMessage(const QJsonObject& message)
{
    if (ICommunication* chat = m_shell.chat())
        chat->setMessage(message);
}
