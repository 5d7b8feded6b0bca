#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A loopback TCP server that accepts connections, never answers, and counts the ones
// still open: a stand-in streaming server for tests that count how many players connect
// and that none is left behind.
class ConnectionCounter : public QTcpServer {
    Q_OBJECT
public:
    explicit ConnectionCounter(QObject* parent = nullptr);

    QString rtmpAddress() const;
    int open() const;
    int accepted() const { return m_accepted; }

private:
    QList<QPointer<QTcpSocket>> m_sockets;
    int m_accepted = 0;
};
