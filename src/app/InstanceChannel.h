#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One client per user and configuration directory: a second start hands its
// invocation arguments to the running one and ends. The channel is a socket in a folder
// only this user can enter, and each end accepts only a peer of its own user.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject* parent = nullptr);

    // True when a running instance took the arguments.
    static bool handOver(const QStringList& arguments);
    // Starts taking invocations from later starts; false when the name cannot be held.
    bool listen();
    // The socket's full path; empty when no private folder can be had.
    static QString serverName();

signals:
    void invoked(const QStringList& arguments);

private:
    void receive();

    QLocalServer* m_server;
};
