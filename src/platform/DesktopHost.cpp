/*
 * Settles at compile time whether child processes are allowed; the install folder needs an
 * existing QCoreApplication.
 */
#include "DesktopHost.h"

#include <QCoreApplication>
#include <QSysInfo>

DesktopHost DesktopHost::machine()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    constexpr bool childProcesses = false;
#else
    constexpr bool childProcesses = true;
#endif
    return { QCoreApplication::applicationDirPath(), QSysInfo::prettyProductName(),
        childProcesses };
}
