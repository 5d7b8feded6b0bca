#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

// The server's side of one client connection of ScriptedRoomServer: an RFC 6455
// endpoint that records everything the client sends (the handshake, each frame, the
// reassembled text messages and the ping payloads) and sends what a test scripts.
class ScriptedRoomPeer : public QObject {
    Q_OBJECT
public:
    enum class Handshake { Accept, Refuse, Stall };

    struct Ping {
        QByteArray payload;
        qint64 atMs; // since the handshake was answered
    };

    ScriptedRoomPeer(QTcpSocket* socket, Handshake handshake, QObject* parent);

    // The request target of the handshake exactly as sent ("/websocket/?request=...").
    QByteArray target() const { return m_target; }
    // Handshake headers by lower-case name.
    QByteArray header(const QByteArray& name) const { return m_headers.value(name.toLower()); }
    bool isOpen() const { return m_open; }
    bool isConnected() const { return m_socket && m_socket->state() == QTcpSocket::ConnectedState; }

    const QList<QString>& texts() const { return m_texts; }
    QList<qint64> textTimes() const { return m_textTimes; }
    const QList<Ping>& pings() const { return m_pings; }
    // The payloads of the pongs the client answered this side's pings with.
    const QList<QByteArray>& pongs() const { return m_pongs; }
    // Payload sizes of the data frames (text and continuation) in arrival order.
    const QList<int>& dataFrameSizes() const { return m_dataFrameSizes; }
    // The close code the client sent, or -1.
    int closeCode() const { return m_closeCode; }
    qint64 msSinceOpen() const { return m_openedAt.elapsed(); }

    void sendText(const QString& text);
    // One text message in frames of at most `fragmentBytes` each.
    void sendFragmentedText(const QString& text, int fragmentBytes);
    // Only the header of a text frame that claims a payload of this length.
    void sendTextFrameHeader(quint64 claimedLength);
    // The client's socket answers in its event loop, after the messages sent before.
    void sendPing(const QByteArray& payload);
    // Sends a close frame and drops the connection.
    void close(quint16 code = 1000);
    // Drops the TCP connection without a close frame.
    void abort();

signals:
    void opened();
    void textReceived(const QString& text);
    void disconnected();

private:
    void readHandshake();
    void readFrames();
    static QByteArray frameHeader(quint8 firstByte, quint64 length);
    void sendFrame(quint8 opcode, const QByteArray& payload);

    QPointer<QTcpSocket> m_socket;
    Handshake m_handshake;
    QByteArray m_buffer;
    QByteArray m_target;
    QMap<QByteArray, QByteArray> m_headers;
    bool m_open = false;
    QElapsedTimer m_openedAt;
    QByteArray m_partialText;
    QList<QString> m_texts;
    QList<qint64> m_textTimes;
    QList<Ping> m_pings;
    QList<QByteArray> m_pongs;
    QList<int> m_dataFrameSizes;
    int m_closeCode = -1;
};
