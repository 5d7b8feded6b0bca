#pragma once

#include <QJsonObject>

class ClassroomShell;
class ExitHandler;
class FloorHandler;
class SharingHandler;
class WhiteboardRelay;

// Roster and fields: the room's users in `userlist`, their fields and the local
// participant's fields in User. What a change means for the floor, the whiteboard right,
// a shared screen or a second login is handed to those families.
class RosterHandler {
public:
    struct Families {
        FloorHandler& floor;
        WhiteboardRelay& whiteboard;
        SharingHandler& sharing;
        ExitHandler& exits;
    };

    RosterHandler(ClassroomShell& shell, Families families)
        : m_shell(shell)
        , m_families(families)
    {
    }

    // "get_users": the users not listed yet.
    void addUsers(const QJsonObject& message);
    // "joined": the users not listed yet, unless one is this account's second login.
    void joinUsers(const QJsonObject& message);
    // "exit": the users that leave.
    void removeUsers(const QJsonObject& message);
    // "changeuserfields": the fields named by `keys` take the values of `values`.
    void changeUserFields(const QJsonObject& message);
    // "sendcmd": a user's new role.
    void changeRole(const QJsonObject& message);
    // "gag": a user's chat right.
    void gag(const QJsonObject& message);

private:
    ClassroomShell& m_shell;
    Families m_families;
};
