#include "RtmpScriptedServer.h"

#include "rtmp/RtmpCommandName.h"
#include "rtmp/RtmpControl.h"
#include "rtmp/RtmpHandshake.h"
#include "rtmp/RtmpStatus.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {

Amf0Value statusInfo(const QString& level, const QString& code)
{
    return Amf0Value::object({
        { QStringLiteral("level"), Amf0Value::string(level) },
        { QStringLiteral("code"), Amf0Value::string(code) },
        { QStringLiteral("description"), Amf0Value::string(code) },
    });
}

} // namespace

RtmpScriptedServer::RtmpScriptedServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which port() reads back from the socket.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &RtmpScriptedServer::onNewConnection);
}

RtmpScriptedServer::~RtmpScriptedServer()
{
    dropClient();
}

quint16 RtmpScriptedServer::port() const
{
    return m_server->serverPort();
}

QString RtmpScriptedServer::address(const QString& app) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(port()).arg(app);
}

bool RtmpScriptedServer::hasClient() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

// Decodes the recorded messages anew on each call and leaves out commands that cannot be decoded.
QList<RtmpCommand> RtmpScriptedServer::commands() const
{
    QList<RtmpCommand> result;
    for (const RtmpMessage& message : m_messages) {
        if (message.type != RtmpMessage::Amf0Command)
            continue;
        if (std::optional<RtmpCommand> command = RtmpCommand::decode(message.payload))
            result.append(*command);
    }
    return result;
}

QStringList RtmpScriptedServer::commandNames() const
{
    QStringList names;
    for (const RtmpCommand& command : commands())
        names.append(command.name);
    return names;
}

void RtmpScriptedServer::dropClient()
{
    if (m_client) {
        // The signals are cut first so that abort() cannot call back into this object. Deletion is
        // deferred because a slot of commandReceived may drop the client while the socket is still
        // delivering its data.
        m_client->disconnect(this);
        m_client->abort();
        m_client->deleteLater();
    }
    m_client = nullptr;
}

void RtmpScriptedServer::setReading(bool reading)
{
    m_reading = reading;
    if (!m_client)
        return;
    // Qt reads ahead into the socket's buffer; a buffer of one byte stops that.
    m_client->setReadBufferSize(reading ? 0 : 1);
    if (reading)
        onReadyRead();
}

void RtmpScriptedServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        dropClient();
        ++m_clientCount;
        m_client = socket;
        // Scripts write many small messages; none should wait for the one before.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_handshake.clear();
        m_handshakeDone = false;
        m_reader = ChunkReader();
        m_writer = ChunkWriter();
        m_nextStreamId = 1;
        m_messages.clear();
        socket->setReadBufferSize(m_reading ? 0 : 1);
        connect(socket, &QTcpSocket::readyRead, this, &RtmpScriptedServer::onReadyRead);
    }
}

void RtmpScriptedServer::onReadyRead()
{
    if (!m_reading)
        return;
    QByteArray bytes = m_client->readAll();
    if (m_mode == Mode::SilentHandshake)
        return;
    if (!m_handshakeDone) {
        const qsizetype before = m_handshake.size();
        m_handshake.append(bytes);
        const int helloSize = 1 + RtmpHandshake::PacketSize;
        if (before < helloSize && m_handshake.size() >= helloSize
            && m_mode != Mode::ScriptedHandshake) {
            m_client->write(RtmpHandshake::hello(0));
            m_client->write(RtmpHandshake::echo(
                QByteArrayView(m_handshake).sliced(1, RtmpHandshake::PacketSize), 0));
        }
        if (m_handshake.size() < helloSize + RtmpHandshake::PacketSize)
            return;
        bytes = m_handshake.mid(helloSize + RtmpHandshake::PacketSize);
        m_handshake.clear();
        m_handshakeDone = true;
    }
    m_reader.append(bytes);
    RtmpMessage message;
    QPointer<QTcpSocket> client = m_client;
    while (client == m_client && m_reader.next(message) == ChunkReader::Result::Message) {
        m_messages.append(message);
        handle(message);
    }
}

void RtmpScriptedServer::handle(const RtmpMessage& message)
{
    if (message.type != RtmpMessage::Amf0Command)
        return;
    const std::optional<RtmpCommand> command = RtmpCommand::decode(message.payload);
    if (!command)
        return;
    if (command->name == RtmpCommandName::Connect) {
        answerConnect(*command);
    } else if (command->name == RtmpCommandName::CreateStream) {
        RtmpCommand result;
        result.name = m_refusingStreams ? RtmpCommandName::Error : RtmpCommandName::Result;
        result.transactionId = command->transactionId;
        result.arguments = { m_refusingStreams
                ? statusInfo(QStringLiteral("error"), QStringLiteral("NetConnection.Call.Failed"))
                : Amf0Value::number(m_nextStreamId++) };
        sendCommand(result);
    }
    emit commandReceived(*command, message.streamId);
}

void RtmpScriptedServer::answerConnect(const RtmpCommand& command)
{
    if (m_mode == Mode::SilentConnect)
        return;
    RtmpCommand answer;
    answer.transactionId = command.transactionId;
    answer.commandObject = Amf0Value::object({
        { QStringLiteral("fmsVer"), Amf0Value::string(QStringLiteral("FMS/3,0,1,123")) },
        { QStringLiteral("capabilities"), Amf0Value::number(31) },
    });
    if (m_mode == Mode::Refuse) {
        answer.name = RtmpCommandName::Error;
        answer.arguments = { statusInfo(QStringLiteral("error"), RtmpStatus::ConnectRejected) };
        sendCommand(answer);
        // Closes only after the pending bytes are written, so the refusal goes out first; abort()
        // would discard it.
        m_client->disconnectFromHost();
        return;
    }
    // Sent ahead of the result, so the client receives these control messages before it learns of
    // the success. Stream 0 stands for the connection itself.
    sendMessage(RtmpControl::windowAckSize(2500000));
    sendMessage(RtmpControl::setPeerBandwidth(2500000, 2));
    sendMessage(RtmpControl::userControl(RtmpControl::StreamBegin, 0));
    answer.name = RtmpCommandName::Result;
    answer.arguments = { statusInfo(QStringLiteral("status"), RtmpStatus::ConnectSuccess) };
    sendCommand(answer);
}

void RtmpScriptedServer::sendMessage(const RtmpMessage& message)
{
    if (!m_client)
        return;
    // Written before the size changes below, because a chunk size announcement still goes out
    // under the old size and the new one applies from the next message.
    m_client->write(m_writer.write(message));
    // A test may announce an invalid size to see the client refuse it; only a valid one
    // changes how this side writes.
    const std::optional<quint32> size = RtmpControl::u32At(message.payload, 0);
    if (message.type == RtmpMessage::SetChunkSize && size && *size > 0 && *size <= 0x7FFFFFFF)
        m_writer.setChunkSize(*size);
}

void RtmpScriptedServer::sendCommand(const RtmpCommand& command, quint32 streamId)
{
    RtmpMessage message;
    message.type = RtmpMessage::Amf0Command;
    message.streamId = streamId;
    message.chunkStreamId = RtmpMessage::CommandChunkStream;
    message.payload = command.encode();
    sendMessage(message);
}

void RtmpScriptedServer::sendStatus(quint32 streamId, const QString& code)
{
    RtmpCommand command;
    command.name = RtmpCommandName::OnStatus;
    command.arguments = { statusInfo(QStringLiteral("status"), code) };
    sendCommand(command, streamId);
}

// These bytes bypass the chunk writer, so a chunk size announced this way does not change how
// later messages are cut.
void RtmpScriptedServer::sendRaw(const QByteArray& bytes)
{
    if (m_client)
        m_client->write(bytes);
}
