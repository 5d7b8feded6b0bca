#pragma once

#include "classroom/RoomVisit.h"

// The steps that a link and a landing page share on the way into a room.
class RoomEntry {
public:
    RoomEntry() = delete;

    // `User` for the visit: a new visit id (the time in milliseconds), the account, name,
    // role and room; a return address that came with it becomes `redirecturl`.
    static void storeUser(const RoomVisit& visit);
    // Empties `roominfo` and asks for the room's settings; the answer's `body` becomes
    // `roominfo` whenever it comes, unless another entry asked again in between.
    static void requestRoomInfo(const QString& address);
    // The room id as it goes into a query.
    static QString queryRoom(const QString& room);
};
