/*
 * Hands room messages to the whiteboard view, asking the shell for it anew each time; while there
 * is none, the message is dropped here.
 */
#include "classroom/WhiteboardRelay.h"

#include "classroom/ClassroomShell.h"
#include "classroom/MessageValues.h"
#include "classroom/WhiteboardRight.h"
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
    if (!own)
        return;
    // Kept even while the whiteboard tab has not been built; its first showing applies it.
    WhiteboardRight::set(
        message.value(SignallingProtocol::Key::values).toString() != SignallingProtocol::off);
    // The right is stored first, so a view that reads it while handling this message finds the new
    // value.
    draw(message);
}
