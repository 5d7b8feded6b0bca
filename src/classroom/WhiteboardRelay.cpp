#include "classroom/WhiteboardRelay.h"

#include "classroom/ClassroomShell.h"
#include "classroom/MessageValues.h"
#include "model/ICommunication.h"
#include "net/SignallingProtocol.h"

void WhiteboardRelay::draw(const QJsonObject& message)
{
    if (ICommunication* whiteboard = m_shell.whiteboardView())
        whiteboard->setMessage(message);
}

void WhiteboardRelay::turnPage(const QJsonObject& message)
{
    if (!MessageValues::isOwn(MessageValues::text(message.value(SignallingProtocol::Key::id))))
        draw(message);
}

void WhiteboardRelay::changeRight(const QJsonObject& message, bool own)
{
    if (own)
        draw(message);
}
