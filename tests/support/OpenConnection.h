#pragma once

#include "support/ScriptedRoomServer.h"
#include "support/SentTexts.h"

#include "net/SignallingConnection.h"

#include <QStringList>

#include <memory>

// The shared signalling connection `im` of App, open to a scripted room server on
// loopback, for components that send on it. Removing it leaves `im` null.
class OpenConnection {
public:
    OpenConnection();
    ~OpenConnection();

    // Opens a connection and makes it `im`; false when it did not open in time.
    bool open();
    // Closes it from the server's side and waits until the client saw it.
    void closeByServer();
    // Makes `im` a connection still opening (the server never answers the handshake).
    void openStalled();
    // Texts the client sent on the current connection that no earlier call handed
    // out, in order (see SentTexts).
    QStringList takeSent();
    // The oldest of them, waiting for one; empty when none comes in time.
    QString waitForSent(int timeoutMs = 3000);
    // Those sent before a marker sent on the connection reached the server: empty
    // when the client sent nothing else.
    QStringList sentBeforeMarker(int timeoutMs = 3000);

    ScriptedRoomServer server;

private:
    void replace();

    std::unique_ptr<SignallingConnection> m_connection;
    SentTexts m_sent;
};
