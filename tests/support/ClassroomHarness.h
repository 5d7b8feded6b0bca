#pragma once

#include "support/RecordingDeviceServices.h"
#include "support/ScriptedRoomServer.h"

#include "platform/ViewNavigator.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>

class MainView;

// A classroom on loopback for tests: the scripted room server as the room, recording
// device services, and the application's view stack at 1280 by 720, shown offscreen.
// `enter` pushes a classroom shell and waits until its signalling channel is open.
class ClassroomHarness {
public:
    // The view that leaving the classroom pushes.
    class LandingView;

    ClassroomHarness();
    ~ClassroomHarness();

    MainView* enter();
    MainView* shell() const;
    ScriptedRoomPeer* peer() const { return server.lastPeer(); }

    // The server sends this message to the client; the test waits for its effect.
    void serverSends(const QJsonObject& message);
    // "get_users" with these records, whose `username` the harness percent-encodes
    // as the server does.
    void serverSendsUsers(const QList<QJsonObject>& users);
    // A user record with the flags "off".
    static QJsonObject userRecord(const QString& id, const QString& name);

    // The texts the client sent since the last call, the roster and chat history
    // requests left out.
    QStringList takeSent();
    // Waits for the next text the client sends; empty when none comes in time.
    QString waitForSent(int timeoutMs = 3000);

    ScriptedRoomServer server;
    RecordingDeviceServices devices;
    ViewNavigator navigator;

private:
    qsizetype m_seen = 0;
};
