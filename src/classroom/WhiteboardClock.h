#pragma once

#include <QString>

#include <functional>

// Where the tools take the names of their objects: the milliseconds since 1970 (UTC)
// at the moment an object starts. Tests install a clock of their own.
class WhiteboardClock {
public:
    WhiteboardClock() = delete;

    static QString name();
    // Installs a clock; an empty function puts the system clock back.
    static void install(std::function<qint64()> clock);

private:
    static std::function<qint64()>& clock();
};
