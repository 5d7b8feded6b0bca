/*
 * Filters the commands and messages that a scripted RTMP server has recorded, so that a test can
 * check what its client sent. Each function makes one pass over the record and keeps its order.
 */
#include "RtmpWire.h"

#include "rtmp/Amf0Reader.h"

namespace RtmpWire {

QList<RtmpCommand> commandsNamed(const RtmpScriptedServer& server, const QString& name)
{
    QList<RtmpCommand> found;
    for (const RtmpCommand& command : server.commands()) {
        if (command.name == name)
            found.append(command);
    }
    return found;
}

QList<RtmpMessage> userControls(
    const RtmpScriptedServer& server, RtmpControl::UserControlEvent event)
{
    QList<RtmpMessage> found;
    for (const RtmpMessage& m : server.messages()) {
        // The event type is a big-endian 16-bit number, so payload[1] is its low byte; the size
        // test keeps that index in range.
        if (m.type == RtmpMessage::UserControl && m.payload.size() >= 2
            && quint8(m.payload[1]) == event)
            found.append(m);
    }
    return found;
}

int countOfType(const RtmpScriptedServer& server, quint8 type)
{
    int count = 0;
    for (const RtmpMessage& m : server.messages())
        count += m.type == type ? 1 : 0;
    return count;
}

QList<QList<Amf0Value>> dataMessagesNamed(const RtmpScriptedServer& server, const QString& name)
{
    QList<QList<Amf0Value>> found;
    for (const RtmpMessage& m : server.messages()) {
        if (m.type != RtmpMessage::Amf0Data)
            continue;
        const auto values = Amf0Reader::readAll(m.payload);
        // A payload that does not decode, or decodes to no values, is skipped rather than failing
        // the search.
        if (values && !values->isEmpty() && values->first().toString() == name)
            found.append(*values);
    }
    return found;
}

} // namespace RtmpWire
