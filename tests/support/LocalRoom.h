#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The local room (vantorix-room) as a child process on loopback, with the client's
// settings pointed at it.
class LocalRoom {
public:
    explicit LocalRoom(QStringList arguments = {});
    ~LocalRoom();

    // Starts the room and loads the settings file it writes; false when it does not come up.
    bool start();
    quint16 wsPort() const { return m_wsPort; }
    QString httpBase() const;
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("client.conf")); }

private:
    QStringList m_arguments;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_wsPort = 0;
    quint16 m_httpPort = 0;
};
