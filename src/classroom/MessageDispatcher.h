#pragma once

#include "model/Record.h"
#include "net/SignallingSession.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

class ClassroomShell;

// The logic of the classroom shell's `parsemessage`: decodes every text message of the
// signalling channel, keeps the room's lists and the fields of User, starts and stops
// the local participant's publisher and hands the rest to the shell's tabs, panes and
// components. It also holds the shell's signalling session.
//
// The shell owns it, so the delays armed here (second login, shared-screen tab, roll
// call) and the session's reopening end with the shell.
class MessageDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int shareScreenDelayMs = 1000;
    static constexpr int callTheRollDelayMs = 500;
    static constexpr int secondLoginPortraitDelayMs = 3000;
    static constexpr int secondLoginExitDelayMs = 200;

    explicit MessageDispatcher(ClassroomShell& shell, QObject* parent = nullptr);

    // Handles one message completely. Text that is not a JSON object, or a message whose
    // fields lack the form read here, is dropped from that point on; what it had
    // already changed stays.
    void parsemessage(const QString& text);

    // `openConnection` of the shell.
    void openConnection() { m_session.openConnection(); }
    SignallingSession& session() { return m_session; }

    // The settings records a new publisher gets.
    static QJsonObject videoSettings(bool publish);
    static QJsonObject audioSettings(bool publish);

private:
    void dispatch(const QJsonObject& message);
    void dispatchBroadcast(const QJsonObject& message);
    void dispatchPrivate(const QJsonObject& message);

    void publicMessage(const QJsonObject& message);
    void chatHistory(const QJsonObject& message);
    void addUsers(const QJsonObject& message);
    void joinUsers(const QJsonObject& message);
    void removeUsers(const QJsonObject& message);
    void changeUserFields(const QJsonObject& message);
    void shareScreen(const QJsonObject& message);
    void callTheRoll(const QJsonObject& message);
    void raiseHand(const QJsonObject& message);
    void changeRole(const QJsonObject& message);
    void gag(const QJsonObject& message);
    void closeAllFiles();
    void sharedMediaCommand(const QJsonObject& message);
    void toWhiteboard(const QJsonObject& message);
    void secondLogin();

    // The local participant's floor, by the values of one "changeuserfields".
    void grantDevices(bool camera, bool microphone);
    void withdrawDevices();
    void addVideo(const RecordPtr& record);
    void removeVideo(const QString& id);
    void removePublisherIfAny();

    ClassroomShell& m_shell;
    SignallingSession m_session;
};
