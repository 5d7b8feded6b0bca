#include "net/SignallingSession.h"

#include "model/App.h"
#include "model/User.h"
#include "net/HeartBeat.h"
#include "net/JoinRecord.h"
#include "net/SignallingConnection.h"
#include "net/SignallingProtocol.h"

#include <QTimer>

using SignallingProtocol::off;
using SignallingProtocol::on;

SignallingSession::SignallingSession(QObject* parent)
    : QObject(parent)
{
    connect(&m_reader, &SignallingReader::messageRead, this, &SignallingSession::messageRead);
}

SignallingSession::~SignallingSession()
{
    shutdown();
}

void SignallingSession::openConnection()
{
    if (m_shutDown)
        return;
    App::init(m_cameraNames ? m_cameraNames() : QStringList());
    if (User::video.get() == on || User::mic.get() == on) {
        User::video = off;
        User::mic = off;
    }
    emit opening();

    // The previous channel is closed by now; it goes once the new one replaces it.
    if (m_connection) {
        // Cuts the old channel's links to this session first, so a late close from it cannot
        // schedule another reopening.
        m_connection->disconnect(this);
        m_connection->deleteLater();
    }
    auto* connection = new SignallingConnection(this);
    m_connection = connection;
    App::im = connection;
    connect(
        connection, &SignallingConnection::opened, this, &SignallingSession::handleWebSocketOpen);
    connect(connection, &SignallingConnection::closed, this,
        [this, connection] { handleWebSocketClosed(connection); });
    connect(
        connection, &SignallingConnection::failed, this, &SignallingSession::handleConnectionFail);
    connect(connection, &SignallingConnection::textReceived, this,
        &SignallingSession::handleWebSocketMessage);
    connect(connection, &SignallingConnection::pong, this, &SignallingSession::handlePong);
    connection->open(QUrl(JoinRecord::address()));
}

void SignallingSession::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (m_connection) {
        m_connection->disconnect(this);
        // The disconnect above keeps handleWebSocketClosed from running, so a heartbeat started by
        // an open channel has to be stopped here.
        if (m_connection->isOpen())
            HeartBeat::instance().stop();
        m_connection->close();
    }
    if (App::im.get() == m_connection.data())
        App::im = nullptr;
}

void SignallingSession::handleWebSocketOpen()
{
    // The channel is looked up when the timer fires, so after a shutdown within that second
    // App::im is null and nothing is sent.
    QTimer::singleShot(usersRequestDelayMs, this, [] {
        if (SignallingChannel* connection = App::im)
            connection->send(SignallingProtocol::usersRequest);
    });
    HeartBeat::instance().start();
}

void SignallingSession::handleWebSocketClosed(SignallingConnection* connection)
{
    const QPointer<SignallingConnection> closed = connection;
    // A coarse timer may drift by 5 percent, 300 ms of these 6000, hence the precise one.
    QTimer::singleShot(reconnectDelayMs, Qt::PreciseTimer, this, [this, closed] {
        // A destroyed connection leaves `closed` null, which would equal a null App::im, so it is
        // tested first.
        if (closed && App::im.get() == closed.data())
            openConnection();
    });
    HeartBeat::instance().stop();
}

// A failed attempt is always followed by its close, which schedules the next one.
void SignallingSession::handleConnectionFail()
{
}

void SignallingSession::handleWebSocketMessage(const QString& text)
{
    emit message(text);
    m_reader.read(text);
}

// Pongs are not evaluated.
void SignallingSession::handlePong(const QByteArray&)
{
}
