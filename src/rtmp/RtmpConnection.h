#pragma once

#include "ChunkReader.h"
#include "ChunkWriter.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;
struct RtmpCommand;
class RtmpStream;

// One RTMP client connection on the event thread. Every status reaches the owner through
// `status` as the code text the server sent, plus our own codes (see RtmpStatus) for a
// failed attempt, a connection that closed, a broken protocol and the connect time-out.
// After one of those four it reports nothing more; `close` reports nothing at all.
class RtmpConnection : public QObject {
    Q_OBJECT
    Q_PROPERTY(int connectTimeout READ connectTimeout WRITE setConnectTimeout)

public:
    static constexpr int DefaultConnectTimeoutMs = 10000;
    static constexpr quint32 OutgoingChunkSize = 4096;
    static constexpr quint32 OwnWindowAckSize = 2500000;
    // Command and control messages are small; a larger one is a broken peer.
    static constexpr qsizetype MaxCommandSize = 64 * 1024;
    // How long a closed connection may take to hand the server what it still holds.
    static constexpr int closeInOrderMs = 1000;

    explicit RtmpConnection(QObject* parent = nullptr);
    ~RtmpConnection() override;

    // How long an attempt may go without "NetConnection.Connect.Success"; 0 waits forever.
    int connectTimeout() const { return m_connectTimeoutMs; }
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }

    // Starts an attempt, closing any earlier one. Only rtmp:// addresses are taken; for any
    // other the attempt fails (reported once control returns to the event loop) and this
    // returns false.
    bool connectToServer(const QString& address);
    // What was sent last still reaches the server, followed by an orderly close, within
    // closeInOrderMs.
    void close();
    bool isConnected() const { return m_state == State::Connected; }

    // A new stream on this connection; it is ready once the server gives it an id, and
    // what is asked of it before then goes out at that moment. Owned by the connection,
    // which deletes it (later, from the event loop) when the attempt ends: hold it in a
    // QPointer. One made while the connection is not established never becomes ready.
    RtmpStream* createStream();

signals:
    void status(const QString& code);

private:
    friend class RtmpStream;
    enum class State { Idle, Connecting, Handshaking, AwaitingAnswer, Connected, Finished };

    QTcpSocket* newSocket();
    bool isOpen() const;
    void closeInOrder(QTcpSocket* leaving);
    void onConnected();
    void onReadyRead();
    void onSocketGone();
    void inSocketSignal(void (RtmpConnection::*handler)());
    // Takes the server's handshake from the bytes; true once it is complete, with the
    // bytes that follow it left in place.
    bool readHandshake(QByteArray& bytes);
    void processMessages();
    bool handleMessage(const RtmpMessage& message);
    bool handleUserControl(const RtmpMessage& message);
    bool handleCommand(const RtmpMessage& message);
    void handleAnswer(const RtmpCommand& command);
    void routeToStream(const RtmpMessage& message);
    void send(const RtmpMessage& message);
    void sendCommand(const RtmpCommand& command, quint32 streamId = 0);
    double nextTransaction() { return m_nextTransaction++; }
    void finish(const QString& code);
    void reset();
    static void endStream(RtmpStream* stream);

    QTcpSocket* m_socket;
    QTimer m_connectTimer;
    int m_connectTimeoutMs = DefaultConnectTimeoutMs;
    State m_state = State::Idle;
    bool m_answered = false;
    bool m_inSocketSignal = false;
    int m_attempt = 0;
    QString m_app;
    QString m_tcUrl;
    QByteArray m_handshake;
    ChunkReader m_reader;
    ChunkWriter m_writer;
    quint64 m_received = 0;
    quint64 m_acknowledged = 0;
    quint32 m_peerWindow = 0;
    quint32 m_announcedWindow = 0;
    double m_nextTransaction = 2;
    QHash<double, QPointer<RtmpStream>> m_pendingStreams;
    QHash<quint32, QPointer<RtmpStream>> m_streams;
};
