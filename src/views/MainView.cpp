#include "views/MainView.h"

#include "classroom/AudibleTiles.h"
#include "classroom/MessageDispatcher.h"
#include "classroom/SharedMediaRules.h"
#include "components/CallTheRoll/Respond.h"
#include "components/Chat/ChatModule.h"
#include "components/ChatBar/ChatBar.h"
#include "components/ChatBar/ChatBarStyle.h"
#include "components/Exit/ForceExit.h"
#include "components/File/FileBrowser.h"
#include "components/HandRaise/HandRaiseControl.h"
#include "components/Module/LocalCommandTarget.h"
#include "components/Module/TabNavigator.h"
#include "components/Module/TabSwitcher.h"
#include "components/Module/ToolButtons.h"
#include "components/NicknamePane/NicknamePane.h"
#include "components/Notice/Notice.h"
#include "components/Publisher/Publisher.h"
#include "components/Users/UsersModule.h"
#include "components/Video/VideoModule.h"
#include "components/Visitor/index.h"
#include "components/superwindow/IntelligentTitleWindow.h"
#include "components/superwindow/TitleWindowButton.h"
#include "model/App.h"
#include "model/BitrateEvent.h"
#include "model/ICommunication.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "platform/DeviceServices.h"
#include "views/FileView.h"
#include "views/MainViewStyle.h"
#include "views/MyView.h"
#include "views/ShareScreenView.h"
#include "views/UserView.h"
#include "views/VideoView.h"
#include "views/WhiteboardView.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The shared-media pane starts its player this long after it is shown.
constexpr int playerDelayMs = 500;
// Applies outside full screen; the right column takes what is left, so a width of 1280 splits into
// 896 and 384.
constexpr double tabShare = 0.7;
// The first activation turns this into m_rightwidth, which is announced by signal and limits the
// chat bar's width. It does not size the right column, whose width follows from tabShare.
constexpr double rightShare = 0.35;
constexpr int toolbarMargin = 12;

// Through the palette, so the skinned controls inside keep their skins.
void fillBackground(QWidget& group, QRgb colour)
{
    // A plain child widget does not paint its Window colour unless this is switched on.
    group.setAutoFillBackground(true);
    QPalette palette = group.palette();
    // fromRgba keeps the alpha byte, which the half-transparent toolbar colour depends on;
    // building a QColor straight from a QRgb would make it opaque.
    palette.setColor(QPalette::Window, QColor::fromRgba(colour));
    group.setPalette(palette);
}

} // namespace

ViewFactory& MainView::landingView()
{
    // Created on first use, so it can be assigned before a shell exists. It stays empty until
    // then, and both places that push it test for that.
    static ViewFactory factory;
    return factory;
}

MainView::MainView(QWidget* parent)
    : View(parent)
    , m_audible(new AudibleTiles(this))
    , m_dispatcher(new MessageDispatcher(*this, this))
{
    setWindowTitle("HomeView");
    setObjectName("MainView");
    fillBackground(*this, MainViewStyle::background);

    buildTabs();
    buildRightColumn();
    buildToolbar();
    buildChatBar();
    buildPanes();

    keepTraceLog();

    // The visitor time limit is an invisible layer over the whole classroom; it dies
    // with the shell, and its timers with it.
    new Visitor::index(*this, this);

    resize(1280, 720);
    // A hidden widget receives its resize event only when it is shown, so the layout is run by
    // hand here. It has to follow all the build steps, because it dereferences the widgets they
    // create.
    relayout();
}

MainView::~MainView() = default;

int MainView::handtime() const
{
    return m_hand->handtime();
}

bool MainView::isHandCountdownRunning() const
{
    return m_hand->isCountingDown();
}

QLineEdit* MainView::chatInput() const
{
    return m_chatBar->input();
}

QLineEdit* MainView::nicknameInput() const
{
    return m_nickname->input();
}

QWidget* MainView::chatBar() const
{
    return m_chatBar;
}

void MainView::buildTabs()
{
    m_tabs = new TabNavigator(this);
    // The closure copies the pointer, as it runs after this function has returned. The order of
    // these calls fixes the tab indices, which the tab constants used elsewhere in this class must
    // match.
    m_tabs->addTab("VideoView", [audible = m_audible] { return new VideoView(*audible); });
    m_tabs->addTab("WhiteboardView", [] { return new WhiteboardView; });
    m_tabs->addTab("ShareScreenView", [] { return new ShareScreenView; });
    m_tabs->addTab("FileView", [] { return new FileView; });
    m_tabs->addTab("UserView", [] { return new UserView; });
    m_tabs->addTab("MyView", [] { return new MyView; });
    // The shell is not active yet; its tabs follow its activation.
    m_tabs->setActive(false);
    m_tabs->setSelectedIndex(VideoTab);

    m_navgroup = new QWidget(this);
    m_navgroup->setObjectName("navgroup");
    auto* holder = new QVBoxLayout(m_navgroup);
    holder->setContentsMargins(0, 0, 0, 0);
    // These labels must keep the order of the tabs above, because navchangeHandler passes the
    // switcher's index to selectTab unchanged.
    m_nav = new TabSwitcher({ "视频", "白板", "共享", "文件", "用户", "我的" }, m_navgroup);
    holder->addWidget(m_nav);
    m_navgroup->adjustSize();
    connect(m_nav, &TabSwitcher::changed, this, &MainView::navchangeHandler);
    // Once the user has placed the switcher, it stays where it was put.
    connect(m_nav, &TabSwitcher::dragged, this, [this] {
        // Set before the call below, which reads it: once dragged, the switcher no longer reserves
        // a left margin in the settings tab.
        m_navDragged = true;
        clearSwitcherColumn();
    });
}

void MainView::buildRightColumn()
{
    m_rightgroup = new QWidget(this);
    m_rightgroup->setObjectName("rightgroup");
    fillBackground(*m_rightgroup, MainViewStyle::rightColumn);
    auto* column = new QVBoxLayout(m_rightgroup);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_notice = new Notice(m_rightgroup);
    m_notice->setFixedHeight(28);
    column->addWidget(m_notice);
    m_videomodule = new VideoModule(*m_audible, m_rightgroup);
    m_videomodule->callback = [this](const QJsonObject& command) { communication(command); };
    column->addWidget(m_videomodule);

    auto* bar = new QWidget(m_rightgroup);
    bar->setObjectName("usersandchat");
    bar->setProperty("skin", "TopButtonBarSkin");
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    m_usersandchat = new QButtonGroup(bar);
    const QStringList labels { "用户", "聊天" };
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i], bar);
        button->setCheckable(true);
        m_usersandchat->addButton(button, i);
        barLayout->addWidget(button);
    }
    column->addWidget(bar);
    connect(m_usersandchat, &QButtonGroup::idClicked, this, &MainView::showUsersOrChat);

    m_users = new UsersModule(m_rightgroup);
    m_chat = new ChatModule(m_rightgroup);
    column->addWidget(m_users, 1);
    column->addWidget(m_chat, 1);
    // Collapsed, the column keeps only the chat's switch bar and the tabs take the rest.
    connect(m_chat, &ChatModule::collapsedChanged, this, [this, bar](bool collapsed) {
        for (QWidget* part : { m_notice, static_cast<QWidget*>(m_videomodule), bar })
            part->setVisible(!collapsed);
        relayout();
    });
    m_usersandchat->button(0)->setChecked(true);
    showUsersOrChat(0);
}

void MainView::buildToolbar()
{
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName("toolbar");
    fillBackground(*m_toolbar, MainViewStyle::toolbar);
    auto* row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);

    auto* chatIcon = ToolButtons::make("chaticon", "发言", m_toolbar);
    m_hand = new HandRaiseControl(m_toolbar);
    m_fullscreen = ToolButtons::make("fullscreen", "全屏", m_toolbar);
    m_exitfullscreen = ToolButtons::make("exitfullscreen", "退出全屏", m_toolbar);
    auto* exit = ToolButtons::make("exit", "退出", m_toolbar);
    for (QWidget* part :
        std::initializer_list<QWidget*> { chatIcon, m_hand, m_fullscreen, m_exitfullscreen, exit })
        row->addWidget(part);
    m_exitfullscreen->hide();
    QPalette labels = m_toolbar->palette();
    labels.setColor(QPalette::ButtonText, QColor(MainViewStyle::toolbarText));
    m_toolbar->setPalette(labels);
    // Labels on the dark strip, without a frame of their own.
    for (QToolButton* button : m_toolbar->findChildren<QToolButton*>())
        button->setAutoRaise(true);

    // The lambda keeps the bare pointer until the click, so an action name passed here must
    // outlive the button, as a string literal does.
    const auto sends = [this](QToolButton* button, const char* action) {
        connect(button, &QToolButton::clicked, this, [this, action] {
            communication({ { "action", QString::fromLatin1(action) } });
        });
    };
    sends(m_fullscreen, "fullscreen");
    sends(m_exitfullscreen, "exitfullscreen");
    sends(exit, "exit");
    connect(m_hand, &HandRaiseControl::tapped, this, [this] {
        communication({ { "action", "handup" } });
    });
    connect(m_hand, &HandRaiseControl::handtimeChanged, this, &MainView::handtimeChanged);
    // The one toolbar control that bypasses communication: it opens the chat bar directly.
    connect(chatIcon, &QToolButton::clicked, this, [this] { m_chatBar->showBar(); });
}

void MainView::buildChatBar()
{
    m_chatBar = new ChatBar(this);
    connect(m_chatBar, &ChatBar::submitRequested, this, [this] {
        communication({ { "action", "submitchat" } });
    });
}

IntelligentTitleWindow* MainView::makePane(const char* name, const QString& title, QSize size)
{
    auto* pane = new IntelligentTitleWindow(this);
    pane->setObjectName(name);
    pane->setTitle(title);
    pane->resize(size);
    // Panes are opened and closed by the classroom, never by the user.
    pane->setTitleButtonsVisible(false);
    pane->hide();
    return pane;
}

void MainView::buildPanes()
{
    m_callTheRollPane = makePane("calltherollrespondtitlewindow", "点名", { 360, 220 });
    auto* respond = new Respond(m_callTheRollPane->content());
    // A report whose action is calltherollcallback makes communication hide this pane again.
    respond->callback = [this](const QJsonObject& report) { communication(report); };
    respond->setGeometry(m_callTheRollPane->content()->rect());
    m_callTheRollRespond = respond;

    m_profilePane = makePane("profiletitlewindow", "修改昵称", { 380, 170 });
    m_nickname = new NicknamePane(*m_profilePane);
    connect(m_nickname, &NicknamePane::submitRequested, this, [this] {
        communication({ { "action", "submitprofile" } });
    });
    connect(m_nickname, &NicknamePane::cancelRequested, this, [this] {
        communication({ { "action", "exitprofile" } });
    });

    m_fileBrowserPane = makePane("filebrowsertitlewindow", "共享媒体", { 640, 420 });
    m_fileplayer = new FileBrowser(m_fileBrowserPane->content());
    // No layout manages the player, so its size is copied from the content area; openbrowser
    // copies it again each time the pane is presented.
    m_fileplayer->setGeometry(m_fileBrowserPane->content()->rect());
}

void MainView::relayout()
{
    const int w = width();
    const int h = height();
    const int tabsWidth = m_fullScreen ? w
        : m_chat->isCollapsed()        ? w - m_chat->switchbar()->width()
                                       : int(w * tabShare);
    m_tabs->setGeometry(0, 0, tabsWidth, h);
    m_rightgroup->setGeometry(tabsWidth, 0, w - tabsWidth, h);

    m_toolbar->adjustSize();
    m_toolbar->move(
        tabsWidth - m_toolbar->width() - toolbarMargin, h - m_toolbar->height() - toolbarMargin);

    const int barWidth = qMin(m_rightwidth, tabsWidth);
    m_chatBar->place({ (tabsWidth - barWidth) / 2, h - 60 - m_toolbar->height() - toolbarMargin,
        barWidth, ChatBarStyle::height });

    m_navgroup->adjustSize();
    if (!m_navDragged)
        m_navgroup->move(8, (h - m_navgroup->height()) / 2);
    m_navgroup->raise();
    m_toolbar->raise();
    clearSwitcherColumn();
}

// The switcher stands at the tabs' left edge until it is dragged away; the settings
// tab's buttons start beside it.
void MainView::clearSwitcherColumn()
{
    // Without a settings view the cast gives null and nothing happens, so selectTab repeats the
    // call after each switch. QRect's right edge is the last pixel inside: a switcher at 8 that is
    // 60 wide has right 67, and the column to clear is 68.
    if (auto* settings = qobject_cast<MyView*>(m_tabs->activeView(MyTab)))
        settings->setCoveredLeft(m_navDragged ? 0 : m_navgroup->geometry().right() + 1);
}

void MainView::resizeEvent(QResizeEvent*)
{
    relayout();
}

void MainView::parsemessage(const QString& text)
{
    m_dispatcher->parsemessage(text);
}

void MainView::activated()
{
    m_tabs->setActive(true);
    if (!m_firsttime)
        return;
    // Returning to the shell later must not measure the width or open the connection a second
    // time.
    m_firsttime = false;
    // Measured once, from the width at first activation; later resizes reuse the value. It has to
    // be set before the signal and relayout, which both use it.
    m_rightwidth = int(width() * rightShare);
    emit rightwidthChanged(m_rightwidth);
    relayout();
    m_dispatcher->openConnection();
    App::getcookie("notshowtestequipment", "false");
}

void MainView::deactivated()
{
    m_tabs->setActive(false);
}

void MainView::removed()
{
    // Nothing of this classroom may act in the next one.
    m_hand->stopTicking();
    m_dispatcher->closeConnection();
    // The video tab goes with the shell; emptying the list must not build it a new grid,
    // least of all while the window around it is being torn down.
    if (View* videos = m_tabs->activeView(VideoTab))
        App::uservideos().disconnect(videos);
    // These lists belong to App rather than to the shell, so they would carry over into the next
    // classroom. They are emptied only after the channel is closed.
    App::userlist().clear();
    App::uservideos().clear();
    App::handlist().clear();
    App::messagelist().clear();
}

void MainView::communication(const QJsonObject& command)
{
    const QString action = command.value("action").toString();
    if (action == QLatin1String("changesound")) {
        DeviceServices::instance().setAudioRouting(DeviceServices::AudioMode::Voice, true);
        alert("改变声音为扬声器");
    } else if (action == QLatin1String("setVideoHeight")) {
        setVideoHeight(command.value("height"));
    } else if (action == QLatin1String("goto")) {
        selectTab(WhiteboardTab);
    } else if (action == QLatin1String("calltherollcallback")) {
        // The end of a count that a new roll call replaces leaves the pane to the new one.
        if (!m_dispatcher->rollCall().isStartPending())
            m_callTheRollPane->hide();
    } else if (action == QLatin1String("showprofile")) {
        m_nickname->present();
    } else if (action == QLatin1String("hideprofile") || action == QLatin1String("exitprofile")) {
        m_profilePane->hide();
    } else if (action == QLatin1String("submitprofile")) {
        m_nickname->submit();
    } else if (action == QLatin1String("changerole")) {
        changerole();
    } else if (action == QLatin1String("fullscreen")) {
        setFullScreen(true);
    } else if (action == QLatin1String("exitfullscreen")) {
        setFullScreen(false);
    } else if (action == QLatin1String("exit")) {
        Alerts::confirm("确认退出吗？", this, [this] { leaveClassroom(); });
    } else if (action == QLatin1String("submitchat")) {
        m_chatBar->submit();
    } else if (action == QLatin1String("handup")) {
        m_hand->handup();
    }
}

void MainView::stopHandCountdown()
{
    m_hand->stopCountdown();
}

void MainView::showFloorIcons(bool hasFloor)
{
    m_hand->showFloor(hasFloor);
}

// Full screen here means that the tabs fill the shell and the right column is hidden; the state of
// the window itself is not touched. The flag is set first because relayout reads it.
void MainView::setFullScreen(bool on)
{
    m_fullScreen = on;
    m_fullscreen->setVisible(!on);
    m_exitfullscreen->setVisible(on);
    m_rightgroup->setVisible(!on);
    relayout();
}

void MainView::setVideoHeight(const QJsonValue& height)
{
    // A value that is not a number converts to 0, which collapses the video area.
    const double value = height.toDouble();
    if (!std::isfinite(value))
        return;
    // Non-finite values were turned away above because converting them to int is undefined. The
    // fraction is cut and the result held between 0 and Qt's largest widget size: 240.9 gives 240
    // and -5 gives 0.
    m_videomodule->setFixedHeight(int(std::clamp(std::trunc(value), 0.0, 16777215.0)));
}

void MainView::changerole()
{
    const QJsonObject command { { "action", "changerole" } };
    for (int tab : { WhiteboardTab, FileTab }) {
        // A cast across to the command interface: a tab with no view, or whose view does not
        // implement it, gives null and is skipped.
        if (auto* view = dynamic_cast<LocalCommandTarget*>(m_tabs->activeView(tab)))
            view->communication(command);
    }
}

void MainView::showUsersOrChat(int index)
{
    m_users->setVisible(index == 0);
    m_chat->setVisible(index != 0);
}

void MainView::openbrowser(const QString&, const QString& url)
{
    if (!SharedMediaRules::isPlayable(url)) {
        alert("不支持的文件格式");
        return;
    }
    App::fileurl = url;
    m_fileBrowserPane->presentCentred(false);
    m_fileplayer->setGeometry(m_fileBrowserPane->content()->rect());
    m_fileplayer->initplayerAfter(playerDelayMs);
}

void MainView::leaveClassroom()
{
    DeviceServices::instance().setOrientation(DeviceServices::Orientation::Portrait);
    // The navigator and the landing factory are both fetched before popAll, as neither the shell's
    // members nor its navigator may be used after it.
    ViewNavigator* stack = navigator() ? navigator() : ViewNavigator::instance();
    const ViewFactory landing = landingView();
    // The shell is removed here; only locals are used from now on.
    if (stack)
        stack->popAll();
    BitrateEvent::dispatcher().dispatchEvent(
        BitrateEvent(BitrateEvent::ONBITRATECHANGE, 1, "back"));
    // With no factory set, the stack is left empty.
    if (stack && landing)
        stack->push(landing);
}

void MainView::selectNavItem(int index)
{
    m_nav->setSelectedIndex(index);
}

void MainView::selectTab(int index)
{
    m_tabs->setSelectedIndex(index);
    clearSwitcherColumn();
}

void MainView::navchangeHandler(int index)
{
    // The last line of this handler sets the switcher to -1, meaning no item; if that is reported
    // back as a change, it must not be taken for a tab choice.
    if (index == -1)
        return;
    selectTab(index);
    m_nav->setSelectedIndex(-1);
}

ICommunication* MainView::whiteboardView()
{
    // The result is null when there is no view or it does not implement the interface, so the
    // caller must test it. The accessors below follow the same rule.
    return dynamic_cast<ICommunication*>(m_tabs->activeView(WhiteboardTab));
}

ICommunication* MainView::shareScreenView()
{
    return dynamic_cast<ICommunication*>(m_tabs->activeView(ShareScreenTab));
}

ICommunication* MainView::chat()
{
    return dynamic_cast<ICommunication*>(m_chat);
}

ICommunication* MainView::callTheRollRespond()
{
    return dynamic_cast<ICommunication*>(m_callTheRollRespond);
}

// The shared media player answers only once it is part of the client; until then its
// place is empty and the dispatcher drops what it would have handed it.
ICommunication* MainView::sharedMediaPlayer()
{
    return dynamic_cast<ICommunication*>(m_fileplayer);
}

void MainView::showCallTheRollPane()
{
    m_callTheRollPane->presentCentred(true);
}

bool MainView::isSharedMediaPaneVisible() const
{
    // Asks whether the pane would show if the shell did, so the answer stays true for an open pane
    // while the shell itself is hidden.
    return m_fileBrowserPane->isVisibleTo(this);
}

void MainView::resetSharedMediaPlayer()
{
    m_fileplayer->resetplayer();
}

void MainView::hideSharedMediaPane()
{
    m_fileBrowserPane->hide();
}

bool MainView::hasPublisher() const
{
    // The guarded pointer turns null by itself when the container is deleted, whoever deletes it.
    return !m_publishcontainer.isNull();
}

// The publisher shows nothing: it sits at 0 by 0 in a container of the same size, and
// being shown there is what starts it.
void MainView::createPublisher(const QJsonObject& videoSettings, const QJsonObject& audioSettings)
{
    auto* container = new QWidget(this);
    container->setObjectName("publishcontainer");
    container->setGeometry(0, 0, 0, 0);
    // The container is the publisher's parent, so deleting the container removes both.
    auto* publisher
        = new Publisher(App::rtmp.get(), User::id.get(), videoSettings, audioSettings, container);
    publisher->callback = [](const QJsonObject&) {}; // the shell's `communation` ignores it
    publisher->setBoxSize(container->width(), container->height());
    publisher->show();
    // A child cannot appear before its parent, so the publisher starts no earlier than this call,
    // when its callback and size are already set.
    container->show();
    // Overwrites the pointers without deleting what they held, so an earlier publisher must be
    // removed before a new one is created.
    m_publishcontainer = container;
    m_publisher = publisher;
}

void MainView::removePublisher()
{
    // Deleting null does nothing, so this may be called without a publisher. Afterwards both
    // guarded pointers are null and communion ignores its input.
    delete m_publishcontainer.data();
}

void MainView::communion(const QString& word)
{
    if (m_publisher)
        m_publisher->communion(word);
}

void MainView::alert(const QString& text)
{
    Alerts::message(text);
}

void MainView::dismissAlert(const QString& text)
{
    // A local copy, so dismissing an alert cannot disturb the loop. Every alert with exactly this
    // text is dismissed, not just the first.
    const auto open = Alerts::open();
    for (Alert* shown : open) {
        if (shown->text() == text)
            shown->dismiss();
    }
}

void MainView::openForceExit()
{
    // The pop-up is a window of its own: it must exit the app even when the classroom
    // has been left during the countdown.
    auto* popup = new ForceExit;
    // With no parent to delete it, closing is what frees the pop-up.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show(QStringLiteral("系统消息"), QStringLiteral("确认退出课堂吗"));
}

void MainView::pushBrowserView()
{
    // Unlike leaveClassroom, this pops nothing: the landing view goes on top and the shell stays
    // on the stack.
    ViewNavigator* stack = navigator() ? navigator() : ViewNavigator::instance();
    if (stack && landingView())
        stack->push(landingView());
}
