#pragma once

#include "classroom/ChatRouter.h"
#include "classroom/DelayedCalls.h"
#include "classroom/ExitHandler.h"
#include "classroom/FloorHandler.h"
#include "classroom/RollCallHandler.h"
#include "classroom/RosterHandler.h"
#include "classroom/SharingHandler.h"
#include "classroom/WhiteboardRelay.h"
#include "net/SignallingSession.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>

class ClassroomShell;

// The classroom shell's `parsemessage`: reads each text message of the signalling
// channel once and hands it, by its `action` (and, for broadcasts and private messages,
// its `type`), to the handler of its message family. The table in the constructor is
// the one place that says where a message goes. It also holds the visit's signalling
// session, from the shell's first activation to its removal.
//
// The shell owns it, so the delays armed by the families (second login, shared-screen
// tab, roll call) and the session's reopening end with the shell.
class MessageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit MessageDispatcher(ClassroomShell& shell, QObject* parent = nullptr);

    // Handles one message completely. Text that is not a JSON object, or a message whose
    // fields lack the form read here, is dropped from that point on; what it had
    // already changed stays.
    void parsemessage(const QString& text);
    // A message as it stands on the wire (nested members still JSON text).
    void dispatch(const QJsonObject& message);
    // A message as SignallingMessage reads it.
    void dispatchRead(const QJsonObject& message);

    // `openConnection` of the shell: makes the visit's session on the first call.
    void openConnection();
    // The shell's removal: the session closes its channel for good and goes.
    void closeConnection();
    // Null before the first opening and after the close.
    SignallingSession* session() const { return m_session; }
    // The delays the families arm; tests and fuzzing run them without waiting.
    DelayedCalls& delays() { return m_delays; }
    const RollCallHandler& rollCall() const { return m_rollCall; }

private:
    using Handler = std::function<void(const QJsonObject&)>;
    // The handlers of one action: one for all its messages, or one per type (and one
    // for a message that has no type).
    struct Route {
        Handler untyped;
        QHash<QString, Handler> byType;
    };
    struct Row {
        const QString& action;
        QString type;
        Handler handle;
    };
    void addRoutes(std::initializer_list<Row> rows);

    ChatRouter m_chat;
    DelayedCalls m_delays;
    FloorHandler m_floor;
    WhiteboardRelay m_whiteboard;
    SharingHandler m_sharing;
    RollCallHandler m_rollCall;
    ExitHandler m_exits;
    RosterHandler m_roster;
    QHash<QString, Route> m_routes;
    QPointer<SignallingSession> m_session;
};
