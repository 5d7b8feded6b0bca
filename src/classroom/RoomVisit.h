#pragma once

#include <QString>

#include <optional>

// What an invocation link or a landing page location says about the room to enter.
struct RoomVisit {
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
    // The address when its scheme is http or https.
    static std::optional<QString> webAddress(const QString& address);
};
