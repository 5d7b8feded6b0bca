#pragma once

#include "classroom/RoomVisit.h"

#include <QStringList>

#include <optional>

// The invocation link: only the first argument counts, and only up to its first comma;
// "&" after "://" lets the first key match like any other.
class InvocationLink {
public:
    enum class Kind { Exit, Ignore, Enter };

    static QString linkText(const QStringList& arguments);
    // No `action` closes the client; "gotomeeting" enters a room; anything else is ignored.
    static Kind kind(const QString& linkText);
    // The entry values of a "gotomeeting" link; none when `username` or `title` is
    // missing or is not Base64 of UTF-8 text, or when `id` or `room` is missing.
    static std::optional<InvocationLink> parse(const QString& linkText);

    RoomVisit visit;
    // The raw `maxnum` when the key is present (also when empty).
    std::optional<QString> maxnum;
};
