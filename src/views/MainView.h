#pragma once

#include "classroom/ClassroomShell.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"

#include <QPointer>

class AudibleTiles;
class ChatBar;
class ChatModule;
class FileBrowser;
class HandRaiseControl;
class IntelligentTitleWindow;
class MessageDispatcher;
class NicknamePane;
class Publisher;
class QButtonGroup;
class QLineEdit;
class QToolButton;
class TabNavigator;
class TabSwitcher;
class VideoModule;

// The classroom: six lazily built tabs behind a draggable tab switcher, a right column
// with the video area, the roster and the chat, the chat bar, the hand icons, the
// full-screen toggles and three panes (roll call, nickname, shared media). Its first
// activation opens the room's signalling channel; the shell's removal closes it for good.
// Local actions of its controls and of the components it hosts go through
// `communication`; the channel's messages through `parsemessage`.
class MainView : public View, public ClassroomShell {
    Q_OBJECT
public:
    explicit MainView(QWidget* parent = nullptr);
    ~MainView() override;

    void parsemessage(const QString& text);
    // Makes the view that leaving the classroom pushes (the landing web view); the
    // application sets it at start-up.
    static ViewFactory& landingView();

    int handtime() const;
    bool isHandCountdownRunning() const;
    int rightwidth() const { return m_rightwidth; }
    bool isFullScreen() const { return m_fullScreen; }
    TabNavigator* tabNavigator() const { return m_tabs; }
    TabSwitcher* nav() const { return m_nav; }
    IntelligentTitleWindow* callTheRollPane() const { return m_callTheRollPane; }
    IntelligentTitleWindow* profilePane() const { return m_profilePane; }
    IntelligentTitleWindow* sharedMediaPane() const { return m_fileBrowserPane; }
    VideoModule* videomodule() const { return m_videomodule; }
    QLineEdit* chatInput() const;
    QLineEdit* nicknameInput() const;
    QWidget* chatBar() const;

    // ClassroomShell
    void selectNavItem(int index) override;
    void selectTab(int index) override;
    void navchangeHandler(int index) override;
    ICommunication* whiteboardView() override;
    ICommunication* shareScreenView() override;
    ICommunication* chat() override;
    ICommunication* callTheRollRespond() override;
    ICommunication* sharedMediaPlayer() override;
    void showCallTheRollPane() override;
    bool isSharedMediaPaneVisible() const override;
    void resetSharedMediaPlayer() override;
    void hideSharedMediaPane() override;
    void openbrowser(const QString& title, const QString& url) override;
    void communication(const QJsonObject& command) override;
    void stopHandCountdown() override;
    void showFloorIcons(bool hasFloor) override;
    bool hasPublisher() const override;
    void createPublisher(
        const QJsonObject& videoSettings, const QJsonObject& audioSettings) override;
    void removePublisher() override;
    void communion(const QString& word) override;
    void alert(const QString& text) override;
    void dismissAlert(const QString& text) override;
    void openForceExit() override;
    void pushBrowserView() override;

signals:
    void handtimeChanged(int handtime);
    void rightwidthChanged(int rightwidth);

protected:
    void activated() override;
    void deactivated() override;
    void removed() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTabs();
    void buildRightColumn();
    void buildToolbar();
    void buildChatBar();
    void buildPanes();
    IntelligentTitleWindow* makePane(const char* name, const QString& title, QSize size);
    void relayout();
    void clearSwitcherColumn();

    void setFullScreen(bool on);
    void setVideoHeight(const QJsonValue& height);
    void changerole();
    void leaveClassroom();
    void showUsersOrChat(int index);

    AudibleTiles* m_audible;
    MessageDispatcher* m_dispatcher;
    TabNavigator* m_tabs;
    QWidget* m_navgroup;
    TabSwitcher* m_nav;
    bool m_navDragged = false;
    QWidget* m_rightgroup;
    QWidget* m_notice;
    VideoModule* m_videomodule;
    QButtonGroup* m_usersandchat;
    QWidget* m_users;
    ChatModule* m_chat;
    QWidget* m_toolbar;
    HandRaiseControl* m_hand;
    QToolButton* m_fullscreen;
    QToolButton* m_exitfullscreen;
    ChatBar* m_chatBar;
    IntelligentTitleWindow* m_callTheRollPane;
    QWidget* m_callTheRollRespond;
    IntelligentTitleWindow* m_profilePane;
    NicknamePane* m_nickname;
    IntelligentTitleWindow* m_fileBrowserPane;
    FileBrowser* m_fileplayer;
    QPointer<QWidget> m_publishcontainer;
    QPointer<Publisher> m_publisher;

    int m_rightwidth = 100;
    bool m_firsttime = true;
    bool m_fullScreen = false;
};
