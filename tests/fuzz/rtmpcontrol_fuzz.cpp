// What a server sends before and around the commands: the handshake answer, then the
// protocol and user control messages (chunk size, abort, acknowledgement, user control,
// window acknowledgement size, peer bandwidth) and any other message type, to a fresh
// RtmpConnection over a real loopback socket. The input: the version byte, a 16-bit
// count of answer bytes taken from the input (the rest of the answer is a well-formed
// one), those bytes, a byte whose low bit waits for the connection to be up first, then
// records of a type byte (high bit clear: one of the control messages; set: the low
// bits as the raw type), a 24-bit length (control messages are bounded below that) and
// the payload. A client that stops answering
// is a finding.
#include "support/FuzzApplication.h"
#include "support/RtmpFuzzClient.h"
#include "support/RtmpScriptedServer.h"

#include "rtmp/RtmpHandshake.h"
#include "rtmp/RtmpMessage.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

using testsupport::RtmpFuzzClient;

RtmpScriptedServer& server()
{
    static RtmpScriptedServer instance;
    instance.setMode(RtmpScriptedServer::Mode::ScriptedHandshake);
    return instance;
}

constexpr RtmpMessage::Type controlTypes[] = {
    RtmpMessage::SetChunkSize,
    RtmpMessage::Abort,
    RtmpMessage::Acknowledgement,
    RtmpMessage::UserControl,
    RtmpMessage::WindowAckSize,
    RtmpMessage::SetPeerBandwidth,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // A well-formed answer: the version, the server's packet and the echo of the client's.
    QByteArray answer = RtmpHandshake::hello(0) + QByteArray(RtmpHandshake::PacketSize, '\0');
    answer[0] = input[0];
    const qsizetype taken = std::min<qsizetype>(
        { quint8(input[1]) << 8 | quint8(input[2]), answer.size() - 1, input.size() - 3 });
    answer.replace(1, taken, input.mid(3, taken));
    qsizetype at = 3 + taken;
    const bool waitForConnection = at < input.size() && (input[at++] & 1);

    RtmpFuzzClient client;
    const int clientsBefore = server().clientCount();
    client.connection().connectToServer(server().address());
    // The answer goes to this client, not to the one before whose socket may linger.
    testsupport::runEventsUntil(
        [&] { return server().clientCount() > clientsBefore || client.ended(); });
    server().sendRaw(answer);
    if (waitForConnection)
        testsupport::runEventsUntil([&] { return client.connected() || client.ended(); });
    while (at + 4 <= input.size() && !client.ended()) {
        const auto kind = quint8(input[at]);
        const qsizetype length = std::min<qsizetype>(
            quint8(input[at + 1]) << 16 | quint8(input[at + 2]) << 8 | quint8(input[at + 3]),
            input.size() - at - 4);
        RtmpMessage message;
        message.type = kind & 0x80 ? RtmpMessage::Type(kind & 0x7f)
                                   : controlTypes[kind % std::size(controlTypes)];
        message.chunkStreamId = RtmpMessage::ControlChunkStream;
        message.payload = input.mid(at + 4, length);
        server().sendMessage(message);
        at += 4 + length;
    }
    if (!client.answersPing(server()))
        __builtin_trap();
    return 0;
}
