/*
 * Carries one signalling channel over a web socket, through the states Idle, Connecting, Open and
 * Closed. Socket events and the attempt timer lead to fail or finish, and the state check in each
 * keeps an ending from being reported twice. A failed attempt emits failed and then closed. Closed
 * is final, so another attempt needs a new object.
 */
#include "net/SignallingConnection.h"

#include "util/Settings.h"

#include <QSslSocket>

SignallingConnection::SignallingConnection(QObject* parent)
    : QObject(parent)
    , m_socket(QStringLiteral("hello"), QWebSocketProtocol::VersionLatest, this)
{
    m_socket.setOutgoingFrameSize(outgoingFrameSize);
    // The lower bound of 1 matters before the cast: -1 as quint64 would become an enormous limit.
    const quint64 incomingLimit = quint64(qMax(1, Settings::signallingMessageLimit.get()));
    m_socket.setMaxAllowedIncomingFrameSize(incomingLimit);
    m_socket.setMaxAllowedIncomingMessageSize(incomingLimit);
    m_attemptLimit.setSingleShot(true);
    m_attemptLimit.setInterval(attemptLimitMs);
    m_attemptLimit.setTimerType(Qt::PreciseTimer);

    connect(&m_attemptLimit, &QTimer::timeout, this, &SignallingConnection::fail);
    connect(&m_socket, &QWebSocket::connected, this, [this] {
        if (m_state != State::Connecting)
            return;
        m_attemptLimit.stop();
        m_state = State::Open;
        emit opened();
    });
    connect(&m_socket, &QWebSocket::disconnected, this, [this] {
        // The library closes with this code when a frame or message is too large.
        if (m_state == State::Open
            && m_socket.closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
            emit failed();
        // After close or fail the state is already Closed, so this late event changes nothing.
        finish();
    });
    connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] {
        // An error before the channel opened is a failed attempt; afterwards it only ends the
        // channel.
        if (m_state == State::Connecting)
            fail();
        else
            finish();
    });
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        if (m_state == State::Open)
            emit textReceived(text);
    });
    connect(&m_socket, &QWebSocket::pong, this,
        [this](quint64, const QByteArray& payload) { emit pong(payload); });
}

SignallingConnection::~SignallingConnection()
{
    // No report may reach a half-destroyed owner.
    m_socket.disconnect(this);
    m_socket.abort();
}

void SignallingConnection::open(const QUrl& address)
{
    if (m_state != State::Idle)
        return;
    // Set before the socket opens, because fail and finish ignore events that find the state Idle.
    m_state = State::Connecting;
    m_attemptLimit.start();
    m_socket.open(address);
    watchNetworkConnection();
}

void SignallingConnection::watchNetworkConnection()
{
    // The handshake request leaves once the network connection is made (and, for wss,
    // encrypted); from then on the server has the full limit for its answer. The
    // socket is the web socket's own child, made by `open`.
    QAbstractSocket* network = m_socket.findChild<QAbstractSocket*>();
    if (!network)
        return;
    auto requestSent = [this] {
        // Starting a running timer begins its interval anew, so time spent on connecting is not
        // taken from the server's share.
        if (m_state == State::Connecting)
            m_attemptLimit.start();
    };
    if (auto* secure = qobject_cast<QSslSocket*>(network))
        connect(secure, &QSslSocket::encrypted, this, requestSent);
    else
        connect(network, &QAbstractSocket::connected, this, requestSent);
}

void SignallingConnection::close()
{
    switch (m_state) {
    case State::Open:
        m_socket.close(QWebSocketProtocol::CloseCodeNormal);
        // Listeners hear closed at once, without waiting for the peer to answer the close frame.
        finish();
        break;
    case State::Connecting:
        m_attemptLimit.stop();
        // The state changes before the abort, so events it causes are ignored: giving up an
        // attempt emits neither failed nor closed.
        m_state = State::Closed;
        m_socket.abort();
        break;
    case State::Idle:
        m_state = State::Closed;
        break;
    case State::Closed:
        break;
    }
}

void SignallingConnection::send(const QString& text)
{
    if (m_state == State::Open)
        m_socket.sendTextMessage(text);
}

void SignallingConnection::ping(const QByteArray& payload)
{
    if (m_state == State::Open)
        m_socket.ping(payload);
}

void SignallingConnection::fail()
{
    if (m_state != State::Connecting)
        return;
    // Listeners run while the state is still Connecting. If one calls close, finish below finds
    // Closed and emits nothing.
    emit failed();
    m_socket.abort();
    finish();
}

void SignallingConnection::finish()
{
    if (m_state == State::Closed || m_state == State::Idle)
        return;
    m_attemptLimit.stop();
    // Set before the signal, so a listener that calls back in sees a closed channel and cannot
    // trigger a second report.
    m_state = State::Closed;
    emit closed();
}
