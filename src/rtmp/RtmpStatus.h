#pragma once

#include <QString>

// Status codes. The servers' own codes are reported exactly as they arrive; the names
// here are the ones this client reacts to or reports itself.
namespace RtmpStatus {

inline constexpr QLatin1String ConnectSuccess("NetConnection.Connect.Success");
inline constexpr QLatin1String ConnectRejected("NetConnection.Connect.Rejected");
// Our own: the server closed an established (or answered) connection, or it dropped.
inline constexpr QLatin1String ConnectClosed("NetConnection.Connect.Closed");
// Our own: the attempt failed before the server answered, or the server broke the protocol.
inline constexpr QLatin1String ConnectFailed("NetConnection.Connect.Failed");
// Our own: no answer to the attempt within the connect time-out.
inline constexpr QLatin1String ConnectTimeout("NetConnection.Connect.Timeout");
// Our own, on a stream: the server refused to create it.
inline constexpr QLatin1String StreamFailed("NetStream.Failed");

inline constexpr QLatin1String PublishStart("NetStream.Publish.Start");
inline constexpr QLatin1String PublishBadName("NetStream.Publish.BadName");
inline constexpr QLatin1String PlayStart("NetStream.Play.Start");
inline constexpr QLatin1String PlayStreamNotFound("NetStream.Play.StreamNotFound");
inline constexpr QLatin1String PlayInsufficientBW("NetStream.Play.InsufficientBW");
inline constexpr QLatin1String PlayFailed("NetStream.Play.Failed");

} // namespace RtmpStatus
