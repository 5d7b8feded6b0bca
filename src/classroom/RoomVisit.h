#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

// What an invocation link or a landing page location says about the room to enter.
struct RoomVisit {
    // An entry with a longer value refuses as a whole: a 100 KB name made every join
    // address too long for the server, and the client tried again every 6 s for ever.
    static constexpr qsizetype kMaxFieldLength = 4096;

    QString userid;
    QString username;
    // The client's role, "1" to "5".
    QString role;
    QString room;
    // A return address given with the entry, already decoded and of scheme http or https.
    std::optional<QString> returnAddress;

    // The client's role for the role number r that links and pages carry (5 minus r for
    // 0 to 4); anything else is taken as the least-privileged role, the visitor.
    static QString clientRole(const QString& carriedRole);
    // True when every value that is present (as carried, before decoding) is at most
    // `kMaxFieldLength` characters long.
    static bool fieldsFit(std::initializer_list<std::optional<QString>> carried);
    // The address when its scheme is http or https.
    static std::optional<QString> webAddress(const QString& address);
};
