/*
 * Gathers one invocation from a local socket until the peer closes its sending side, then decodes
 * it and emits received. A timer aborts a connection that stays open too long, and disconnection
 * deletes the object.
 */
#include "app/InstanceConnection.h"

#include "app/InstanceMessage.h"

#include <QLocalSocket>

InstanceConnection::InstanceConnection(QLocalSocket* socket, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &InstanceConnection::read);
    connect(m_socket, &QLocalSocket::readChannelFinished, this, &InstanceConnection::finish);
    connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, m_socket, &QLocalSocket::abort);
    m_timeout.start(TimeoutMs);
}

void InstanceConnection::read()
{
    // Asks for at most one byte past the limit, enough to tell an oversized message without
    // buffering the rest.
    m_buffer += m_socket->read(InstanceMessage::MaxSize + 1 - m_buffer.size());
    if (m_buffer.size() > InstanceMessage::MaxSize) {
        m_socket->disconnect(this);
        m_socket->abort();
        deleteLater();
    }
}

void InstanceConnection::finish()
{
    read();
    const std::optional<QStringList> arguments = InstanceMessage::decode(m_buffer);
    m_buffer.clear();
    if (arguments)
        emit received(*arguments);
}
