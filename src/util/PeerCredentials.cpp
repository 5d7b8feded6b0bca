/*
 * Asks the kernel for the peer's user id through SO_PEERCRED and compares it with this process's
 * own.
 */
#include "util/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace PeerCredentials {

std::optional<uid_t> userOf(qintptr socketDescriptor)
{
    struct ucred credentials { };
    socklen_t size = sizeof credentials;
    if (socketDescriptor < 0
        || getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool isSameUser(qintptr socketDescriptor)
{
    // An empty optional equals no user id, so a failed lookup gives false.
    return userOf(socketDescriptor) == getuid();
}

} // namespace PeerCredentials
