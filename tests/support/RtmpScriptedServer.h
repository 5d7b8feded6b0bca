#pragma once

#include "rtmp/Amf0Value.h"
#include "rtmp/ChunkReader.h"
#include "rtmp/ChunkWriter.h"
#include "rtmp/RtmpCommand.h"
#include "rtmp/RtmpMessage.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

// The server side of RTMP on loopback, driven by a test: it completes the handshake,
// meets "connect" as the mode says and gives each "createStream" the next stream id;
// everything else (statuses, calls, control messages, raw bytes) the test sends itself.
// It records every message the client sent. One client at a time: a new one replaces it.
class RtmpScriptedServer : public QObject {
    Q_OBJECT

public:
    enum class Mode {
        Answer, // "NetConnection.Connect.Success"
        Refuse, // "NetConnection.Connect.Rejected", then the server closes
        SilentHandshake, // accepts TCP and never answers the handshake
        SilentConnect, // completes the handshake and never answers "connect"
        ScriptedHandshake, // reads the client's handshake; the test sends the answer raw
    };

    explicit RtmpScriptedServer(QObject* parent = nullptr);
    ~RtmpScriptedServer() override;

    quint16 port() const;
    QString address(const QString& app = QStringLiteral("live")) const;
    void setMode(Mode mode) { m_mode = mode; }
    // With false the server takes nothing more in from the client, so what the client
    // writes piles up on its side.
    void setReading(bool reading);
    // Each "createStream" is answered with "_error".
    void setRefusingStreams(bool refusing) { m_refusingStreams = refusing; }

    int clientCount() const { return m_clientCount; }
    bool hasClient() const;
    // What the current client sent, in order.
    const QList<RtmpMessage>& messages() const { return m_messages; }
    // Forgets what the client sent so far (a long-running client would fill memory).
    void forgetMessages() { m_messages.clear(); }
    QList<RtmpCommand> commands() const;
    // The names of the commands the current client sent, in order.
    QStringList commandNames() const;
    // Server-side decoding failed: the client broke the protocol.
    bool clientBrokeProtocol() const { return m_reader.failed(); }

    void sendMessage(const RtmpMessage& message);
    void sendCommand(const RtmpCommand& command, quint32 streamId = 0);
    // An "onStatus" with the code, on the stream (0 for the connection).
    void sendStatus(quint32 streamId, const QString& code);
    void sendRaw(const QByteArray& bytes);
    void dropClient();

signals:
    void commandReceived(const RtmpCommand& command, quint32 streamId);

private:
    void onNewConnection();
    void onReadyRead();
    void handle(const RtmpMessage& message);
    void answerConnect(const RtmpCommand& command);

    QTcpServer* m_server;
    QPointer<QTcpSocket> m_client;
    Mode m_mode = Mode::Answer;
    bool m_reading = true;
    bool m_refusingStreams = false;
    int m_clientCount = 0;
    QByteArray m_handshake;
    bool m_handshakeDone = false;
    ChunkReader m_reader;
    ChunkWriter m_writer;
    quint32 m_nextStreamId = 1;
    QList<RtmpMessage> m_messages;
};
