#pragma once

#include "rtmp/RtmpConnection.h"

#include <memory>

class RtmpScriptedServer;

namespace testsupport {

// A client connection a fuzz target drives a scripted server's input into, knowing
// whether it connected and whether it ended.
class RtmpFuzzClient {
public:
    RtmpFuzzClient();

    RtmpConnection& connection() { return *m_connection; }
    bool connected() const { return m_connected; }
    bool ended() const { return m_ended; }

    // Sends a ping of a token not used before and waits for its answer (the client
    // answers once it has handled everything sent before it) or the end; false, after
    // telling why, when the client did neither within ten seconds.
    bool answersPing(RtmpScriptedServer& server);

private:
    std::unique_ptr<RtmpConnection> m_connection = std::make_unique<RtmpConnection>();
    bool m_connected = false;
    bool m_ended = false;
};

} // namespace testsupport
