#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One client per user and configuration directory: a second start hands its
// invocation arguments to the running one and ends.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject* parent = nullptr);

    // True when a running instance took the arguments.
    static bool handOver(const QStringList& arguments);
    // Starts taking invocations from later starts; false when the name cannot be held.
    bool listen();

signals:
    void invoked(const QStringList& arguments);

private:
    static QString serverName();
    void receive();

    QLocalServer* m_server;
};
