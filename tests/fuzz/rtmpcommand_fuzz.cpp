// Feeds arbitrary command and data messages from a server to a connected RtmpConnection
// with one stream, over a real loopback socket. Each input is a series of records:
// a byte that picks the stream and the message type, a 16-bit length, the payload.
#include "support/RtmpScriptedServer.h"

#include "rtmp/RtmpConnection.h"
#include "rtmp/RtmpControl.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace {

// Runs the event loop until `done`, sleeping only while no event is due (a fixed poll
// would cost more than the input itself). Ten seconds at most: a client that stops
// answering shows up as libFuzzer's time-out.
void runUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(10000);
    QTimer wake;
    wake.start(50);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Client {
    std::unique_ptr<RtmpConnection> connection = std::make_unique<RtmpConnection>();
    bool connected = false;
    bool ended = false;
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
    if (current && !current->ended)
        return *current;
    current = std::make_unique<Client>();
    Client* made = current.get();
    QObject::connect(made->connection.get(), &RtmpConnection::status, [made](const QString& code) {
        if (code == RtmpStatus::ConnectSuccess)
            made->connected = true;
        else if (code == RtmpStatus::ConnectFailed || code == RtmpStatus::ConnectClosed
            || code == RtmpStatus::ConnectRejected || code == RtmpStatus::ConnectTimeout)
            made->ended = true;
    });
    made->connection->connectToServer(server().address());
    runUntil([made] { return made->connected || made->ended; });
    RtmpStream* stream = made->connection->createStream();
    runUntil([made, stream] { return made->ended || stream->isReady(); });
    made->streamId = stream->streamId();
    stream->play(QStringLiteral("fuzz"));
    return *made;
}

bool answered(quint32 token)
{
    const QList<RtmpMessage>& messages = server().messages();
    return std::any_of(messages.begin(), messages.end(), [token](const RtmpMessage& m) {
        return m.type == RtmpMessage::UserControl && m.payload.size() >= 6
            && quint8(m.payload[1]) == RtmpControl::PingResponse
            && RtmpControl::u32At(m.payload, 2) == token;
    });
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
    // The client answers a ping once it has handled everything before it.
    static quint32 token = 0;
    const quint32 asked = ++token;
    server().forgetMessages();
    server().sendMessage(RtmpControl::userControl(RtmpControl::PingRequest, asked));
    runUntil([&] { return current.ended || answered(asked); });
    return 0;
}
