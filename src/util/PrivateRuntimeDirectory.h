#pragma once

#include <QString>

// A folder only this user can enter, for sockets and other files that must not be
// reachable, or pre-empted, by another user of the machine: XDG_RUNTIME_DIR when it is set
// and is such a folder, else one of mode 0700 made under the system's temporary folder.
namespace PrivateRuntimeDirectory {

// The folder, with no "/" at its end; empty when none can be had. `maxLength` bounds the
// folder's path (a socket's full path must fit in 107 bytes); a runtime folder with a
// longer path is passed over for the temporary one.
QString path(qsizetype maxLength);

// Whether the folder exists, is no symbolic link, belongs to this user and lets no one
// else in.
bool isPrivate(const QString& folder);

} // namespace PrivateRuntimeDirectory
