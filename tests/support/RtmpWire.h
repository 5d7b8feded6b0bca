#pragma once

#include "support/RtmpScriptedServer.h"

#include "rtmp/RtmpControl.h"

#include <QList>

// Reading what a client sent to the scripted RTMP server.
namespace RtmpWire {

QList<RtmpCommand> commandsNamed(const RtmpScriptedServer& server, const QString& name);
QList<RtmpMessage> userControls(
    const RtmpScriptedServer& server, RtmpControl::UserControlEvent event);
// The messages of one type (audio 8, video 9, data 18) on any stream.
int countOfType(const RtmpScriptedServer& server, quint8 type);
// The AMF0 values of the data messages whose first value is this text.
QList<QList<Amf0Value>> dataMessagesNamed(const RtmpScriptedServer& server, const QString& name);

} // namespace RtmpWire
