#include "ScriptedRoomPeer.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {
// The fixed GUID from RFC 6455 that goes into the accept key.
const QByteArray acceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr quint64 maxFrameBytes = 64 * 1024 * 1024;

enum Opcode : quint8 {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    PingFrame = 0x9,
    Pong = 0xA,
};
} // namespace

ScriptedRoomPeer::ScriptedRoomPeer(QTcpSocket* socket, Handshake handshake, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handshake(handshake)
{
    // The peer takes ownership of the socket, which is destroyed with it.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        m_buffer += m_socket->readAll();
        if (m_open)
            readFrames();
        else
            readHandshake();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        m_open = false;
        emit disconnected();
    });
}

void ScriptedRoomPeer::readHandshake()
{
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    // Waits for the blank line that ends the request. A target that is already set means the
    // request was stalled or refused, so later bytes stay unread.
    if (end < 0 || !m_target.isEmpty())
        return;
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    // Bytes after the blank line stay in the buffer, since they may already be frames.
    m_buffer.remove(0, end + 4);
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    m_target = requestLine.value(1);
    // Starts at 1 to skip the request line. Splitting at '\n' leaves a '\r' on each line, which
    // trimmed() removes; a repeated header keeps its last value.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            m_headers.insert(
                lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }

    switch (m_handshake) {
    case Handshake::Stall:
        return;
    case Handshake::Refuse:
        m_socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        m_socket->disconnectFromHost();
        return;
    case Handshake::Accept:
        break;
    }
    // The client checks this value: the Base64 of the SHA-1 over its key text followed by the
    // GUID. The key is used as sent, without decoding it.
    const QByteArray accept = QCryptographicHash::hash(
        header("sec-websocket-key") + acceptGuid, QCryptographicHash::Sha1)
                                  .toBase64();
    m_socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Accept: "
        + accept + "\r\n\r\n");
    // The peer is open and its clock runs before opened() is emitted, so a slot may send text at
    // once. Frames that came with the handshake are read last, after the slots had a chance to
    // connect to textReceived().
    m_open = true;
    m_openedAt.start();
    emit opened();
    readFrames();
}

void ScriptedRoomPeer::readFrames()
{
    while (m_open && m_buffer.size() >= 2) {
        const auto* bytes = reinterpret_cast<const uchar*>(m_buffer.constData());
        const quint8 opcode = bytes[0] & 0x0F;
        const bool final = bytes[0] & 0x80;
        const bool masked = bytes[1] & 0x80;
        quint64 length = bytes[1] & 0x7F;
        qsizetype offset = 2;
        if (length == 126) {
            if (m_buffer.size() < 4)
                return;
            length = qFromBigEndian<quint16>(bytes + 2);
            offset = 4;
        } else if (length == 127) {
            if (m_buffer.size() < 10)
                return;
            length = qFromBigEndian<quint64>(bytes + 2);
            offset = 10;
        }
        // A frame no client of ours would send: drop the connection rather than wait.
        if (length > maxFrameBytes) {
            abort();
            return;
        }
        const qsizetype maskAt = offset;
        if (masked)
            offset += 4;
        if (quint64(m_buffer.size()) < offset + length)
            return;
        QByteArray payload = m_buffer.mid(offset, qsizetype(length));
        if (masked) {
            for (qsizetype i = 0; i < payload.size(); ++i)
                payload[i] = char(payload[i] ^ m_buffer[maskAt + (i % 4)]);
        }
        m_buffer.remove(0, offset + qsizetype(length));

        switch (opcode) {
        case Text:
        case Continuation:
            m_dataFrameSizes.append(int(payload.size()));
            m_partialText += payload;
            if (final) {
                const QString text = QString::fromUtf8(m_partialText);
                m_partialText.clear();
                m_texts.append(text);
                m_textTimes.append(m_openedAt.elapsed());
                emit textReceived(text);
            }
            break;
        case PingFrame:
            m_pings.append({ payload, m_openedAt.elapsed() });
            sendFrame(Pong, payload);
            break;
        case Close:
            m_closeCode = payload.size() >= 2
                ? qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(payload.constData()))
                : 1005;
            close(1000);
            return;
        case Pong:
            m_pongs.append(payload);
            break;
        case Binary:
        default:
            break;
        }
    }
}

QByteArray ScriptedRoomPeer::frameHeader(quint8 firstByte, quint64 length)
{
    // The mask bit stays clear because a server sends its frames unmasked. A length of 125 takes
    // one byte, 126 to 65535 take three, and larger ones nine.
    QByteArray header;
    header.append(char(firstByte));
    if (length < 126) {
        header.append(char(length));
    } else if (length <= 0xFFFF) {
        header.append(char(126));
        char bytes[2];
        qToBigEndian(quint16(length), bytes);
        header.append(bytes, 2);
    } else {
        header.append(char(127));
        char bytes[8];
        qToBigEndian(length, bytes);
        header.append(bytes, 8);
    }
    return header;
}

void ScriptedRoomPeer::sendPing(const QByteArray& payload)
{
    sendFrame(PingFrame, payload);
}

void ScriptedRoomPeer::sendFrame(quint8 opcode, const QByteArray& payload)
{
    if (!isConnected())
        return;
    m_socket->write(frameHeader(0x80 | opcode, quint64(payload.size())) + payload);
}

void ScriptedRoomPeer::sendText(const QString& text)
{
    if (m_open)
        sendFrame(Text, text.toUtf8());
}

void ScriptedRoomPeer::sendFragmentedText(const QString& text, int fragmentBytes)
{
    if (!m_open)
        return;
    const QByteArray bytes = text.toUtf8();
    // Ten bytes in fragments of 4 go out as 4, 4 and 2, with first bytes 0x01, 0x00 and 0x80: only
    // the first names the text opcode and only the last has the final bit. fragmentBytes must be
    // positive for the loop to advance, and an empty text sends no frame.
    for (qsizetype at = 0; at < bytes.size(); at += fragmentBytes) {
        const QByteArray fragment = bytes.mid(at, fragmentBytes);
        const bool last = at + fragmentBytes >= bytes.size();
        const quint8 opcode = at == 0 ? Text : Continuation;
        m_socket->write(
            frameHeader((last ? 0x80 : 0) | opcode, quint64(fragment.size())) + fragment);
    }
}

void ScriptedRoomPeer::sendTextFrameHeader(quint64 claimedLength)
{
    if (m_open)
        m_socket->write(frameHeader(0x80 | Text, claimedLength));
}

void ScriptedRoomPeer::close(quint16 code)
{
    if (!m_open)
        return;
    char payload[2];
    qToBigEndian(code, payload);
    // The frame is written first because disconnectFromHost() still sends pending data before it
    // closes.
    sendFrame(Close, QByteArray(payload, 2));
    m_open = false;
    m_socket->disconnectFromHost();
}

void ScriptedRoomPeer::abort()
{
    m_open = false;
    if (m_socket)
        m_socket->abort();
}
