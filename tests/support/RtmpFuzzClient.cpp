#include "support/RtmpFuzzClient.h"

#include "support/FuzzApplication.h"
#include "support/RtmpScriptedServer.h"

#include "rtmp/RtmpControl.h"
#include "rtmp/RtmpStatus.h"

#include <algorithm>
#include <cstdio>

namespace testsupport {

RtmpFuzzClient::RtmpFuzzClient()
{
    QObject::connect(m_connection.get(), &RtmpConnection::status, [this](const QString& code) {
        if (code == RtmpStatus::ConnectSuccess)
            m_connected = true;
        else if (code == RtmpStatus::ConnectFailed || code == RtmpStatus::ConnectClosed
            || code == RtmpStatus::ConnectRejected || code == RtmpStatus::ConnectTimeout)
            m_ended = true;
    });
}

bool RtmpFuzzClient::answersPing(RtmpScriptedServer& server)
{
    static quint32 token = 0;
    const quint32 asked = ++token;
    server.forgetMessages();
    server.sendMessage(RtmpControl::userControl(RtmpControl::PingRequest, asked));
    const auto answered = [&] {
        const QList<RtmpMessage>& messages = server.messages();
        return std::any_of(messages.begin(), messages.end(), [asked](const RtmpMessage& m) {
            return m.type == RtmpMessage::UserControl && m.payload.size() >= 6
                && quint8(m.payload[1]) == RtmpControl::PingResponse
                && RtmpControl::u32At(m.payload, 2) == asked;
        });
    };
    if (runEventsUntil([&] { return m_ended || answered(); }))
        return true;
    std::fprintf(stderr, "the client stalled: no answer to a ping within 10 s\n");
    return false;
}

} // namespace testsupport
