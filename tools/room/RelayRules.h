#pragma once

#include <QJsonObject>

// Which messages the room passes on from whom. Messages name no sender, so a client
// cannot tell the host's commands from a participant's forgery; the room can, by the
// roster record of the connection a message came in on.
class RelayRules {
public:
    // Host roles are the roster's role texts "3" to "5".
    static bool isHost(const QJsonObject& record);
    // Whether `message` ("broadcast", "priavte_msg" or "changeuserfields") from the
    // participant whose roster record is `sender` reaches the room. `autoMic` is the
    // room's setting that lets anyone take the floor. The whiteboard's drawing and
    // paging come only from a host role or a participant the room has seen granted the
    // whiteboard.
    static bool allows(const QJsonObject& sender, const QJsonObject& message, bool autoMic);

private:
    static bool allowsFieldChange(
        const QJsonObject& sender, const QJsonObject& message, bool autoMic);
};
