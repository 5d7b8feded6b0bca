#include "RtmpConnection.h"

#include "RtmpAddress.h"
#include "RtmpCommand.h"
#include "RtmpCommandName.h"
#include "RtmpControl.h"
#include "RtmpHandshake.h"
#include "RtmpStatus.h"
#include "RtmpStream.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpSocket>

namespace {

// createStream calls count up from 2, so handleAnswer can tell the answer to connect by this
// number alone.
constexpr double ConnectTransaction = 1;

Amf0Property numberProperty(const char* name, double value)
{
    return { QLatin1String(name), Amf0Value::number(value) };
}

} // namespace

RtmpConnection::RtmpConnection(QObject* parent)
    : QObject(parent)
    , m_socket(newSocket())
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setTimerType(Qt::PreciseTimer);
    connect(
        &m_connectTimer, &QTimer::timeout, this, [this] { finish(RtmpStatus::ConnectTimeout); });
}

RtmpConnection::~RtmpConnection()
{
    if (isOpen()) {
        closeInOrder(m_socket);
        return;
    }
    m_socket->disconnect(this);
    m_socket->abort();
    if (m_inSocketSignal) {
        m_socket->setParent(nullptr);
        m_socket->deleteLater();
    }
}

QTcpSocket* RtmpConnection::newSocket()
{
    auto* socket = new QTcpSocket(this);
    connect(socket, &QTcpSocket::connected, this,
        [this] { inSocketSignal(&RtmpConnection::onConnected); });
    connect(socket, &QTcpSocket::readyRead, this,
        [this] { inSocketSignal(&RtmpConnection::onReadyRead); });
    connect(socket, &QTcpSocket::disconnected, this,
        [this] { inSocketSignal(&RtmpConnection::onSocketGone); });
    connect(socket, &QTcpSocket::errorOccurred, this,
        [this] { inSocketSignal(&RtmpConnection::onSocketGone); });
    return socket;
}

bool RtmpConnection::isOpen() const
{
    return m_state == State::AwaitingAnswer || m_state == State::Connected;
}

// What was written last (a deleteStream, as a rule) is still in the socket: the server
// hears it and then an orderly close. The leaving socket belongs to the application until it has
// closed, so that it outlives a connection deleted right after closing; a server that takes nothing
// in gets it aborted after closeInOrderMs.
void RtmpConnection::closeInOrder(QTcpSocket* leaving)
{
    leaving->disconnect(this);
    leaving->setParent(QCoreApplication::instance());
    connect(leaving, &QTcpSocket::disconnected, leaving, &QObject::deleteLater);
    QTimer::singleShot(closeInOrderMs, leaving, [leaving] {
        leaving->abort();
        leaving->deleteLater();
    });
    leaving->disconnectFromHost();
    if (leaving->state() == QAbstractSocket::UnconnectedState)
        leaving->deleteLater();
}

// Marks the time spent inside a socket signal, so that an owner that deletes the
// connection from a status handler does not delete the socket under its own feet.
void RtmpConnection::inSocketSignal(void (RtmpConnection::*handler)())
{
    QPointer<RtmpConnection> alive(this);
    // Calls can nest: an abort inside onReadyRead may emit disconnected, and the inner call must
    // not clear the flag while the outer one is still running.
    const bool outer = m_inSocketSignal;
    m_inSocketSignal = true;
    (this->*handler)();
    if (alive)
        m_inSocketSignal = outer;
}

bool RtmpConnection::connectToServer(const QString& address)
{
    close();
    const std::optional<RtmpAddress> parsed = RtmpAddress::parse(address);
    if (!parsed) {
        // finish ignores an Idle connection, so the state has to be Connecting for the queued
        // failure to be reported.
        m_state = State::Connecting;
        QMetaObject::invokeMethod(
            this,
            [this, attempt = m_attempt] {
                // If the bad address ran as attempt 4, a close or another connectToServer before
                // this call runs makes m_attempt 5, and the stale failure is dropped.
                if (attempt == m_attempt)
                    finish(RtmpStatus::ConnectFailed);
            },
            Qt::QueuedConnection);
        return false;
    }
    m_app = parsed->app;
    m_tcUrl = parsed->tcUrl;
    m_state = State::Connecting;
    // One timer spans the TCP connect, the handshake and the server's answer; only success or
    // reset stops it.
    if (m_connectTimeoutMs > 0)
        m_connectTimer.start(m_connectTimeoutMs);
    m_socket->connectToHost(parsed->host, parsed->port);
    return true;
}

// Callers set the state to Idle or Finished first: aborting the socket can emit disconnected at
// once, and onSocketGone would otherwise finish the attempt a second time.
void RtmpConnection::reset()
{
    ++m_attempt;
    m_connectTimer.stop();
    m_socket->abort();
    // A stream never outlives its attempt: a connection that is reused for attempt after
    // attempt must not gather the streams of all of them.
    for (const QPointer<RtmpStream>& stream : std::as_const(m_streams))
        endStream(stream);
    for (const QPointer<RtmpStream>& stream : std::as_const(m_pendingStreams))
        endStream(stream);
    m_streams.clear();
    m_pendingStreams.clear();
    m_handshake.clear();
    m_reader = ChunkReader();
    m_writer = ChunkWriter();
    m_answered = false;
    m_received = 0;
    m_acknowledged = 0;
    m_peerWindow = 0;
    m_announcedWindow = 0;
    m_nextTransaction = 2;
}

void RtmpConnection::close()
{
    if (isOpen()) {
        closeInOrder(m_socket);
        m_socket = newSocket();
    }
    m_state = State::Idle;
    reset();
}

void RtmpConnection::finish(const QString& code)
{
    if (m_state == State::Idle || m_state == State::Finished)
        return;
    m_state = State::Finished;
    reset();
    // Emitted last, with the attempt already cleared, so that a handler may start a new one or
    // delete this object.
    emit status(code);
}

void RtmpConnection::endStream(RtmpStream* stream)
{
    if (!stream)
        return;
    stream->detach();
    // Deletion waits for the event loop because this can be reached from a signal the stream
    // itself is emitting.
    stream->deleteLater();
}

RtmpStream* RtmpConnection::createStream()
{
    auto* stream = new RtmpStream(this);
    if (m_state != State::Connected) {
        endStream(stream);
        return stream;
    }
    const double transaction = nextTransaction();
    m_pendingStreams.insert(transaction, stream);
    RtmpCommand command;
    command.name = RtmpCommandName::CreateStream;
    command.transactionId = transaction;
    sendCommand(command);
    return stream;
}

void RtmpConnection::onConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Handshaking;
    // Written straight to the socket: handshake packets are not chunked, and send refuses messages
    // in this state.
    m_socket->write(RtmpHandshake::hello(0));
}

void RtmpConnection::onReadyRead()
{
    QByteArray bytes = m_socket->readAll();
    if (m_state == State::Idle || m_state == State::Finished || bytes.isEmpty())
        return;
    m_received += quint64(bytes.size());
    if (m_state == State::Handshaking && !readHandshake(bytes))
        return;
    m_reader.append(bytes);
    QPointer<RtmpConnection> alive(this);
    processMessages();
    // After the messages, so that a window announced in these bytes already counts.
    if (alive && m_peerWindow > 0 && m_received - m_acknowledged >= m_peerWindow) {
        // With a window of 1000, 2000 bytes acknowledged and 3500 received, the gap of 1500
        // triggers an acknowledgement of 3500. The total includes the handshake, and its low 32
        // bits are what goes out, so the number wraps at 4 GiB.
        m_acknowledged = m_received;
        send(RtmpControl::acknowledgement(quint32(m_received)));
    }
}

bool RtmpConnection::readHandshake(QByteArray& bytes)
{
    constexpr int answerSize = 1 + 2 * RtmpHandshake::PacketSize;
    m_handshake.append(bytes);
    bytes.clear();
    // The answer is 1 + 2 * 1536 = 3073 bytes and may arrive in pieces, which collect in
    // m_handshake until it is whole.
    if (m_handshake.size() < answerSize)
        return false;
    if (m_handshake.at(0) != RtmpHandshake::Version) {
        finish(RtmpStatus::ConnectFailed);
        return false;
    }
    m_socket->write(
        RtmpHandshake::echo(QByteArrayView(m_handshake).sliced(1, RtmpHandshake::PacketSize), 0));
    // Messages can follow in the same read: of 3100 bytes, the last 27 go back to the caller for
    // the chunk reader.
    bytes = m_handshake.mid(answerSize);
    m_handshake.clear();
    // Has to precede the sends below, which send would drop while Handshaking.
    m_state = State::AwaitingAnswer;

    send(RtmpControl::setChunkSize(OutgoingChunkSize));
    // The peer applies the new size from the message after the announcement, so the writer
    // switches only once that has been written.
    m_writer.setChunkSize(OutgoingChunkSize);

    RtmpCommand connectCommand;
    connectCommand.name = RtmpCommandName::Connect;
    connectCommand.transactionId = ConnectTransaction;
    connectCommand.commandObject = Amf0Value::object({
        { QStringLiteral("app"), Amf0Value::string(m_app) },
        { QStringLiteral("flashVer"), Amf0Value::string(QStringLiteral("LNX 11,2,202,0")) },
        { QStringLiteral("tcUrl"), Amf0Value::string(m_tcUrl) },
        { QStringLiteral("fpad"), Amf0Value::boolean(false) },
        numberProperty("capabilities", 15),
        numberProperty("audioCodecs", 0x0FFF),
        numberProperty("videoCodecs", 0x00FF),
        numberProperty("videoFunction", 1),
        numberProperty("objectEncoding", 0),
    });
    sendCommand(connectCommand);
    return true;
}

void RtmpConnection::processMessages()
{
    QPointer<RtmpConnection> alive(this);
    RtmpMessage message;
    for (;;) {
        switch (m_reader.next(message)) {
        case ChunkReader::Result::NeedMore:
            return;
        case ChunkReader::Result::Failed:
            finish(RtmpStatus::ConnectFailed);
            return;
        case ChunkReader::Result::Message:
            break;
        }
        // Paths that emit a signal return true, so after a false result this object still exists
        // and finish can be called without a check.
        if (!handleMessage(message)) {
            finish(RtmpStatus::ConnectFailed);
            return;
        }
        if (!alive || m_state == State::Idle || m_state == State::Finished)
            return;
    }
}

bool RtmpConnection::handleMessage(const RtmpMessage& message)
{
    // Audio, video and aggregates may be larger; everything else, AMF0 data included, is refused
    // above 65536 bytes.
    if (message.type != RtmpMessage::Audio && message.type != RtmpMessage::Video
        && message.type != RtmpMessage::Aggregate && message.payload.size() > MaxCommandSize)
        return false;
    switch (message.type) {
    case RtmpMessage::Acknowledgement:
        return message.payload.size() >= 4;
    case RtmpMessage::UserControl:
        return handleUserControl(message);
    case RtmpMessage::WindowAckSize: {
        const std::optional<quint32> size = RtmpControl::u32At(message.payload, 0);
        if (size)
            m_peerWindow = *size;
        return size.has_value();
    }
    case RtmpMessage::SetPeerBandwidth: {
        const std::optional<quint32> size = RtmpControl::u32At(message.payload, 0);
        // Four bytes of window size, then one byte of limit type.
        if (!size || message.payload.size() < 5)
            return false;
        // Our window is announced once per attempt, however often the server repeats its request;
        // reset puts m_announcedWindow back to 0.
        if (m_announcedWindow != OwnWindowAckSize) {
            m_announcedWindow = OwnWindowAckSize;
            send(RtmpControl::windowAckSize(OwnWindowAckSize));
        }
        return true;
    }
    case RtmpMessage::Audio:
    case RtmpMessage::Video:
    case RtmpMessage::Amf0Data:
        routeToStream(message);
        return true;
    case RtmpMessage::Amf0Command:
        return handleCommand(message);
    case RtmpMessage::Amf3Data:
    case RtmpMessage::Amf3SharedObject:
    case RtmpMessage::Amf3Command:
    case RtmpMessage::Amf0SharedObject:
    case RtmpMessage::Aggregate:
        // We asked for AMF0 and nothing here needs shared objects or aggregates.
        return true;
    default:
        return false;
    }
}

bool RtmpConnection::handleUserControl(const RtmpMessage& message)
{
    if (message.payload.size() < 6)
        return false;
    // The quint8 casts keep bytes above 127 from being sign-extended. Bytes 00 06 give 6, a ping
    // request, whose 32-bit value is sent back unchanged.
    const auto event = quint16(quint8(message.payload[0]) << 8 | quint8(message.payload[1]));
    if (event == RtmpControl::PingRequest)
        send(RtmpControl::userControl(
            RtmpControl::PingResponse, *RtmpControl::u32At(message.payload, 2)));
    return true;
}

void RtmpConnection::routeToStream(const RtmpMessage& message)
{
    // A copy of the pointer, since a handler reached from deliver may close the connection and
    // clear m_streams. Messages for an unknown stream id are dropped.
    const QPointer<RtmpStream> stream = m_streams.value(message.streamId);
    if (stream)
        stream->deliver(message);
}

bool RtmpConnection::handleCommand(const RtmpMessage& message)
{
    const std::optional<RtmpCommand> command = RtmpCommand::decode(message.payload);
    if (!command)
        return false;
    if (command->name == RtmpCommandName::Result || command->name == RtmpCommandName::Error) {
        handleAnswer(*command);
        return true;
    }
    if (command->name == RtmpCommandName::OnStatus) {
        const Amf0Value info = command->argument(0);
        const QString code = info.property(QStringLiteral("code")).toString();
        if (code.isEmpty())
            return true;
        if (message.streamId == 0) {
            emit status(code);
        } else if (const QPointer<RtmpStream> stream = m_streams.value(message.streamId)) {
            stream->reportStatus(
                code, info.property(QStringLiteral("level")).toString() == QLatin1String("error"));
        }
        return true;
    }
    // Calls the server makes that want an answer; every other call ("onBWDone",
    // "onMetaData", "onCuePoint", ...) is accepted without one.
    static const QHash<QString, double> answers { { RtmpCommandName::OnBWCheck, 0 } };
    const auto answer = answers.constFind(command->name);
    // Transaction 0 marks a call that expects no reply.
    if (answer != answers.constEnd() && command->transactionId != 0) {
        RtmpCommand result;
        result.name = RtmpCommandName::Result;
        result.transactionId = command->transactionId;
        result.arguments = { Amf0Value::number(*answer) };
        sendCommand(result, message.streamId);
    }
    return true;
}

void RtmpConnection::handleAnswer(const RtmpCommand& command)
{
    const bool success = command.name == RtmpCommandName::Result;
    if (command.transactionId == ConnectTransaction) {
        if (m_state != State::AwaitingAnswer)
            return;
        QString code = command.argument(0).property(QStringLiteral("code")).toString();
        if (code.isEmpty())
            code = success ? QString(RtmpStatus::ConnectSuccess)
                           : QString(RtmpStatus::ConnectRejected);
        m_answered = true;
        // A refusal leaves the state and the timer as they are, so the attempt then ends as
        // ConnectClosed when the server drops the socket, or by the time-out if one is set.
        // Success changes the state before the emit, so a handler can call createStream right
        // away.
        if (success && code == RtmpStatus::ConnectSuccess) {
            m_state = State::Connected;
            m_connectTimer.stop();
        }
        emit status(code);
        return;
    }
    // Taking the entry out means a repeated answer to the same transaction finds nothing and is
    // ignored.
    const QPointer<RtmpStream> stream = m_pendingStreams.take(command.transactionId);
    if (!stream)
        return;
    const Amf0Value id = command.argument(0);
    const double number = id.toNumber();
    // Id 0 stands for "not ready" in RtmpStream, so ids run from 1 to 16777215. The negated range
    // test also refuses NaN, and an id already in use is refused rather than replacing its stream.
    if (!success || id.type() != Amf0Value::Type::Number || !(number >= 1 && number <= 0xFFFFFF)
        || m_streams.contains(quint32(number))) {
        stream->reportStatus(RtmpStatus::StreamFailed);
        return;
    }
    m_streams.insert(quint32(number), stream);
    stream->attach(quint32(number));
}

void RtmpConnection::onSocketGone()
{
    if (m_state == State::Idle || m_state == State::Finished)
        return;
    // The code is chosen before finish runs, because its reset clears m_answered.
    finish(m_answered ? RtmpStatus::ConnectClosed : RtmpStatus::ConnectFailed);
}

void RtmpConnection::send(const RtmpMessage& message)
{
    if (m_state != State::AwaitingAnswer && m_state != State::Connected)
        return;
    m_socket->write(m_writer.write(message));
}

void RtmpConnection::sendCommand(const RtmpCommand& command, quint32 streamId)
{
    RtmpMessage message;
    message.type = RtmpMessage::Amf0Command;
    message.streamId = streamId;
    // Commands for the connection itself, on stream 0, use chunk stream 3; those for a numbered
    // stream use 5.
    message.chunkStreamId
        = streamId == 0 ? RtmpMessage::CommandChunkStream : RtmpMessage::StreamCommandChunkStream;
    message.payload = command.encode();
    send(message);
}
