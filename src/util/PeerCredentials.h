#pragma once

#include <QtGlobal>

#include <optional>
#include <sys/types.h>

// Who is at the other end of a connected local socket, as the kernel recorded it when the
// connection was made.
namespace PeerCredentials {

// The peer's user id; none when the descriptor is no connected local socket.
std::optional<uid_t> userOf(qintptr socketDescriptor);
// Whether the peer runs as this process's user.
bool isSameUser(qintptr socketDescriptor);

} // namespace PeerCredentials
