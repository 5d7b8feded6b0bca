#pragma once

#include <QJsonObject>
#include <QString>

class ICommunication;

// What the message dispatcher and the signalling session need of the classroom shell.
// MainView implements it; tests implement it with a recorder. The shell owns the
// dispatcher, so every delay the dispatcher arms dies with the shell.
//
// Parts that may not exist yet (a tab that was never built, a component whose issue has
// not landed) are answered with null; the dispatcher then drops what it would have
// handed them.
class ClassroomShell {
public:
    // The shell's tabs, by index.
    enum Tab { VideoTab, WhiteboardTab, ShareScreenTab, FileTab, UserTab, MyTab };

    virtual ~ClassroomShell() = default;

    // --- Tabs ---------------------------------------------------------------------

    // Selects button `index` of the tab switcher `nav`, without running its change
    // handler (so the button stays selected).
    virtual void selectNavItem(int index) = 0;
    // Selects tab `index` of the tab navigator (building its view if needed) and keeps
    // the navigator's own tab bar hidden.
    virtual void selectTab(int index) = 0;
    // The tab switcher's change handler: selects tab `index`, hides the navigator's tab
    // bar and clears the selection of `nav` to -1. Ignores -1.
    virtual void navchangeHandler(int index) = 0;
    // The view of the whiteboard tab, or null while that tab has never been built.
    virtual ICommunication* whiteboardView() = 0;
    // The view of the shared-screen tab, or null while that tab has never been built.
    virtual ICommunication* shareScreenView() = 0;

    // --- Components reached by setMessage ----------------------------------------

    // The chat panel `chat` (takes chat records and {"action":"chathistory"}), or null.
    virtual ICommunication* chat() = 0;
    // The roll-call component `_CallTheRollRespond` (takes {"action":"start",...}),
    // or null.
    virtual ICommunication* callTheRollRespond() = 0;
    // The shared media player `fileplayer` (takes {"action":"filebrowserplay"} and
    // {"action":"filebrowserpause"}), or null.
    virtual ICommunication* sharedMediaPlayer() = 0;

    // --- Panes ---------------------------------------------------------------------

    // Shows the roll-call pane so that it takes part in the layout, restores it when
    // minimised and centres it in the shell.
    virtual void showCallTheRollPane() = 0;
    // Whether the shared-media pane `filebrowsertitlewindow` is visible.
    virtual bool isSharedMediaPaneVisible() const = 0;
    // `resetplayer` of the shared media player.
    virtual void resetSharedMediaPlayer() = 0;
    // Hides the shared-media pane.
    virtual void hideSharedMediaPane() = 0;
    // The shell's `openbrowser`: opens the shared-media pane for a supported address,
    // or alerts "不支持的文件格式".
    virtual void openbrowser(const QString& title, const QString& url) = 0;

    // --- Local commands, hand icons -----------------------------------------------

    // The shell's local-command handler (the dispatcher sends {"action":"changerole"}).
    virtual void communication(const QJsonObject& command) = 0;
    // Stops the hand-raise countdown if it runs (`handtimeoutid` -1) and sets the
    // shell's `handtime` back to `handtime` of App.
    virtual void stopHandCountdown() = 0;
    // true: shows `handoff` and hides `handon` (the participant has the floor);
    // false: shows `handon` and hides `handoff`.
    virtual void showFloorIcons(bool hasFloor) = 0;

    // --- Publisher ------------------------------------------------------------------
    // The dispatcher decides when a publisher exists; the shell only holds it.

    // Whether the shell holds a running publisher.
    virtual bool hasPublisher() const = 0;
    // Makes a Publisher for `rtmp` of App and the stream `id` of User with these
    // settings records, its callback the shell's `communation`, puts it at 0 x 0 into a
    // new 0 x 0 container `publishcontainer` and adds that to the shell. Only called
    // while the shell holds no publisher.
    virtual void createPublisher(const QJsonObject& videoSettings, const QJsonObject& audioSettings)
        = 0;
    // Removes the container from the shell and forgets it and the publisher, which
    // stops publishing. Only called while the shell holds one.
    virtual void removePublisher() = 0;
    // `communion` of the running publisher: "opencamera", "closecamera", "openmic" or
    // "closemic". Only called while the shell holds one.
    virtual void communion(const QString& word) = 0;

    // --- Alerts and pop-ups ----------------------------------------------------------
    // The device itself (orientation, browser, exit) is reached through DeviceServices.

    // An alert titled "提示信息" with this text and an OK button, over the shell.
    virtual void alert(const QString& text) = 0;
    // Closes the alert showing this text, if it is still shown.
    virtual void dismissAlert(const QString& text) = 0;
    // Makes a new forced-exit pop-up (ForceExit) over the active view and shows it. The
    // pop-up outlives the shell: it exits the app even after the classroom is left.
    virtual void openForceExit() = 0;
    // Pushes a new BrowserView onto the view stack, which removes the shell.
    virtual void pushBrowserView() = 0;
};
