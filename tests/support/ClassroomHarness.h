#pragma once

#include "support/RecordingDeviceServices.h"
#include "support/ScriptedRoomServer.h"
#include "support/SentTexts.h"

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

    // The texts the client sent that no earlier call handed out, in order, the roster
    // and chat history requests left out (see SentTexts).
    QStringList takeSent();
    // The oldest of them, waiting for one; empty when none comes in time.
    QString waitForSent(int timeoutMs = 3000);
    // Those sent before a marker sent through the client's own channel reached the
    // server: empty when the client sent nothing else.
    QStringList sentBeforeMarker(int timeoutMs = 3000);

    ScriptedRoomServer server;
    RecordingDeviceServices devices;
    ViewNavigator navigator;

private:
    SentTexts m_sent;
};
