#include "util/PrivateRuntimeDirectory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateRuntimeDirectory {

bool isPrivate(const QString& folder)
{
    struct stat info { };
    if (lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

QString path(qsizetype maxLength)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFile::encodeName(runtime).size() <= maxLength && isPrivate(runtime))
        return QDir::cleanPath(runtime);

    const QString own
        = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/vantorix-%1").arg(getuid());
    const QByteArray name = QFile::encodeName(own);
    if (name.size() > maxLength)
        return {};
    // Made with its mode at once; one that is there already must have been made so by
    // this user, since another could have made it to read what goes into it.
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivate(own) ? own : QString();
}

} // namespace PrivateRuntimeDirectory
