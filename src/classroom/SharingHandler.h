#pragma once

#include <QObject>

class ClassroomShell;
class DelayedCalls;

// Shared screen and shared media: the shared-screen tab, the shared-media pane and its
// player, as the presenter drives them.
class SharingHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int shareScreenDelayMs = 1000;

    // The delays are the dispatcher's, so they end with it.
    SharingHandler(ClassroomShell& shell, DelayedCalls& delays, QObject* parent = nullptr);

    // "sharescreen": the tab comes up and takes the message (a tab still being built
    // takes it a second later); "off" goes back to the tab before it.
    void shareScreen(const QJsonObject& message);
    // A participant who shares the screen is in the room already: its tab comes up.
    void showSharedScreen();
    // "showbrowser": the shared-media pane opens the address.
    void showBrowser(const QJsonObject& message);
    // "closeallfile": the player stops and the pane closes.
    void closeAllFiles();
    // "filebrowserplay" and "filebrowserpause" of another participant, for the player.
    void sharedMediaCommand(const QJsonObject& message);

private:
    ClassroomShell& m_shell;
    DelayedCalls& m_delays;
    // Counts the "sharescreen" messages, so that a delayed one knows whether it is the last.
    int m_shareScreenMessages = 0;
};
