#pragma once

#include <QString>

// What the desktop program wrappers need to know of the machine: where the application
// is installed (the programs lie in its "plugins" folder), the operating system's name
// as the user would read it, and whether the platform lets the client start programs.
struct DesktopHost {
    QString installFolder;
    QString systemText;
    bool childProcesses = false;

    static DesktopHost machine();
};
