// Feeds arbitrary command and data messages from a server to a connected RtmpConnection
// with one stream, over a real loopback socket. Each input is a series of records:
// a byte that picks the stream and the message type, a 16-bit length, the payload. A
// client that stops answering is a finding.
#include "support/FuzzApplication.h"
#include "support/RtmpFuzzClient.h"
#include "support/RtmpScriptedServer.h"

#include "rtmp/RtmpStream.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using testsupport::RtmpFuzzClient;

struct Client {
    RtmpFuzzClient rtmp;
    quint32 streamId = 0;
};

RtmpScriptedServer& server()
{
    static RtmpScriptedServer instance;
    return instance;
}

// A client whose connection and stream are up, made again after an input ended it.
Client& client()
{
    static std::unique_ptr<Client> current;
    if (current && !current->rtmp.ended())
        return *current;
    current = std::make_unique<Client>();
    Client* made = current.get();
    made->rtmp.connection().connectToServer(server().address());
    testsupport::runEventsUntil([made] { return made->rtmp.connected() || made->rtmp.ended(); });
    RtmpStream* stream = made->rtmp.connection().createStream();
    testsupport::runEventsUntil([made, stream] { return made->rtmp.ended() || stream->isReady(); });
    made->streamId = stream->streamId();
    stream->play(QStringLiteral("fuzz"));
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Client& current = client();
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t kind = data[at];
        const size_t length
            = std::min<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        RtmpMessage message;
        message.type = kind & 1 ? RtmpMessage::Amf0Data : RtmpMessage::Amf0Command;
        message.streamId = kind & 2 ? current.streamId : 0;
        message.payload
            = QByteArray(reinterpret_cast<const char*>(data + at + 3), qsizetype(length));
        server().sendMessage(message);
        at += 3 + length;
    }
    if (!current.rtmp.answersPing(server()))
        __builtin_trap();
    return 0;
}
