#include "views/MainView.h"

#include "classroom/MessageDispatcher.h"
#include "classroom/SharedMediaRules.h"
#include "components/Exit/ForceExit.h"
#include "components/File/FileBrowser.h"
#include "components/Module/LocalCommandTarget.h"
#include "components/Module/TabNavigator.h"
#include "components/Module/TabSwitcher.h"
#include "components/Visitor/index.h"
#include "components/superwindow/IntelligentTitleWindow.h"
#include "components/superwindow/TitleWindowButton.h"
#include "model/App.h"
#include "model/BitrateEvent.h"
#include "model/ICommunication.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "net/SignallingConnection.h"
#include "platform/Alerts.h"
#include "platform/DeviceServices.h"
#include "text/ChatBody.h"
#include "util/JsonText.h"
#include "views/EmptyTabView.h"
#include "views/FileView.h"
#include "views/MyView.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString on = QStringLiteral("on");
// The shared-media pane starts its player this long after it is shown.
constexpr int playerDelayMs = 500;
constexpr double tabShare = 0.7;
constexpr double rightShare = 0.35;
constexpr int toolbarMargin = 12;

// Blanks, tabs and line breaks at both ends; other white space belongs to the name.
QString trimBlanks(const QString& text)
{
    const auto isBlank
        = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QToolButton* toolButton(const char* name, const QString& label, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(label);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Where a component of a later part of the client will stand.
QWidget* slot(const char* name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

ViewFactory& MainView::landingView()
{
    static ViewFactory factory;
    return factory;
}

MainView::MainView(QWidget* parent)
    : View(parent)
    , m_dispatcher(new MessageDispatcher(*this, this))
    , m_handtime(App::handtime)
{
    setWindowTitle("HomeView");
    setObjectName("MainView");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        "#MainView { background: #e9edf2; }"
        "#rightgroup { background: #ffffff; border-left: 1px solid #cfd6df; }"
        "#toolbar { background: rgba(30, 40, 55, 200); border-radius: 6px; }"
        "#toolbar QToolButton { color: white; border: none; padding: 6px 8px; }"
        "#toolbar QLabel { color: #ffd266; padding: 0 4px; }"
        "#chatgroup { background: #ffffff; border: 1px solid #9fb0c6; border-radius: 6px; }");

    m_handTimer.setInterval(1000);
    connect(&m_handTimer, &QTimer::timeout, this, &MainView::countDownHand);

    buildTabs();
    buildRightColumn();
    buildToolbar();
    buildChatBar();
    buildPanes();

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName("log");
    m_log->setReadOnly(true);
    m_log->hide();

    // The visitor time limit is an invisible layer over the whole classroom; it dies
    // with the shell, and its timers with it.
    new Visitor::index(*this, this);

    resize(1280, 720);
    relayout();
}

MainView::~MainView() = default;

void MainView::buildTabs()
{
    m_tabs = new TabNavigator(this);
    const auto empty = [] { return new EmptyTabView; };
    m_tabs->addTab("VideoView", empty);
    m_tabs->addTab("WhiteboardView", empty);
    m_tabs->addTab("ShareScreenView", empty);
    m_tabs->addTab("FileView", [] { return new FileView; });
    m_tabs->addTab("UserView", empty);
    m_tabs->addTab("MyView", [] { return new MyView; });
    // The shell is not active yet; its tabs follow its activation.
    m_tabs->setActive(false);
    m_tabs->setSelectedIndex(VideoTab);

    m_navgroup = new QWidget(this);
    m_navgroup->setObjectName("navgroup");
    auto* holder = new QVBoxLayout(m_navgroup);
    holder->setContentsMargins(0, 0, 0, 0);
    m_nav = new TabSwitcher({ "视频", "白板", "共享", "文件", "用户", "我的" }, m_navgroup);
    holder->addWidget(m_nav);
    m_navgroup->adjustSize();
    connect(m_nav, &TabSwitcher::changed, this, &MainView::navchangeHandler);
    // Once the user has placed the switcher, it stays where it was put.
    connect(m_nav, &TabSwitcher::dragged, this, [this] { m_navDragged = true; });
}

void MainView::buildRightColumn()
{
    m_rightgroup = new QWidget(this);
    m_rightgroup->setObjectName("rightgroup");
    m_rightgroup->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(m_rightgroup);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_notice = slot("Notice", m_rightgroup);
    m_notice->setFixedHeight(28);
    column->addWidget(m_notice);
    m_videomodule = slot("videomodule", m_rightgroup);
    m_videomodule->setFixedHeight(240);
    column->addWidget(m_videomodule);

    auto* bar = new QWidget(m_rightgroup);
    bar->setObjectName("usersandchat");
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

    m_users = slot("users", m_rightgroup);
    m_chat = slot("chat", m_rightgroup);
    column->addWidget(m_users, 1);
    column->addWidget(m_chat, 1);
    m_usersandchat->button(0)->setChecked(true);
    showUsersOrChat(0);
}

void MainView::buildToolbar()
{
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName("toolbar");
    m_toolbar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);

    auto* chatIcon = toolButton("chaticon", "发言", m_toolbar);
    m_handon = toolButton("handon", "举手", m_toolbar);
    m_handoff = toolButton("handoff", "放下", m_toolbar);
    m_handtimeLabel = new QLabel(m_toolbar);
    m_handtimeLabel->setObjectName("handtime");
    m_fullscreen = toolButton("fullscreen", "全屏", m_toolbar);
    m_exitfullscreen = toolButton("exitfullscreen", "退出全屏", m_toolbar);
    auto* exit = toolButton("exit", "退出", m_toolbar);
    for (QWidget* part : std::initializer_list<QWidget*> {
             chatIcon, m_handon, m_handoff, m_handtimeLabel, m_fullscreen, m_exitfullscreen, exit })
        row->addWidget(part);
    m_handoff->hide();
    m_handtimeLabel->hide();
    m_exitfullscreen->hide();

    const auto sends = [this](QToolButton* button, const char* action) {
        connect(button, &QToolButton::clicked, this, [this, action] {
            communication({ { "action", QString::fromLatin1(action) } });
        });
    };
    sends(m_handon, "handup");
    sends(m_handoff, "handup");
    sends(m_fullscreen, "fullscreen");
    sends(m_exitfullscreen, "exitfullscreen");
    sends(exit, "exit");
    connect(chatIcon, &QToolButton::clicked, this, &MainView::showChatBar);
    const auto showSeconds
        = [this](int seconds) { m_handtimeLabel->setText(QStringLiteral("%1 秒").arg(seconds)); };
    showSeconds(m_handtime);
    connect(this, &MainView::handtimeChanged, m_handtimeLabel, showSeconds);
}

void MainView::buildChatBar()
{
    // Behind the bar: a tap outside it closes it.
    m_chatBackdrop = new QPushButton(this);
    m_chatBackdrop->setObjectName("chatbackdrop");
    m_chatBackdrop->setStyleSheet("background: rgba(0, 0, 0, 40); border: none;");
    connect(static_cast<QPushButton*>(m_chatBackdrop), &QPushButton::clicked, this,
        &MainView::hideChatBar);

    m_chatgroup = new QWidget(this);
    m_chatgroup->setObjectName("chatgroup");
    m_chatgroup->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_chatgroup);
    row->setContentsMargins(8, 6, 8, 6);
    m_chatmsg = new QLineEdit(m_chatgroup);
    m_chatmsg->setObjectName("chatmsg");
    m_chatmsg->setPlaceholderText("说点什么吧");
    auto* sendButton = new QPushButton("发送", m_chatgroup);
    sendButton->setObjectName("sendchat");
    auto* cancel = new QPushButton("取消", m_chatgroup);
    cancel->setObjectName("cancelchat");
    auto* close = new TitleWindowButton(TitleWindowButton::Glyph::Close, m_chatgroup);
    close->setObjectName("closechat");
    close->setStyleSheet("background: #7d8ea6; border-radius: 2px;");
    row->addWidget(m_chatmsg, 1);
    row->addWidget(sendButton);
    row->addWidget(cancel);
    row->addWidget(close);
    connect(sendButton, &QPushButton::clicked, this, [this] {
        communication({ { "action", "submitchat" } });
    });
    connect(m_chatmsg, &QLineEdit::returnPressed, sendButton, &QPushButton::click);
    connect(cancel, &QPushButton::clicked, this, &MainView::hideChatBar);
    connect(close, &QAbstractButton::clicked, this, &MainView::hideChatBar);
    hideChatBar();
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
    m_callTheRollRespond = slot("_CallTheRollRespond", m_callTheRollPane->content());
    m_callTheRollRespond->setGeometry(m_callTheRollPane->content()->rect());

    m_profilePane = makePane("profiletitlewindow", "修改昵称", { 380, 170 });
    auto* label = new QLabel("新昵称", m_profilePane->content());
    label->setGeometry(20, 26, 60, 32);
    m_username = new QLineEdit(User::username, m_profilePane->content());
    m_username->setObjectName("username");
    m_username->setGeometry(80, 26, 270, 32);
    auto* submit = new QPushButton("确定", m_profilePane);
    submit->setObjectName("submitprofile");
    auto* cancel = new QPushButton("取消", m_profilePane);
    cancel->setObjectName("exitprofile");
    m_profilePane->setControlBarContent({ submit, cancel });
    connect(submit, &QPushButton::clicked, this, [this] {
        communication({ { "action", "submitprofile" } });
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        communication({ { "action", "exitprofile" } });
    });

    m_fileBrowserPane = makePane("filebrowsertitlewindow", "共享媒体", { 640, 420 });
    m_fileplayer = new FileBrowser(m_fileBrowserPane->content());
    m_fileplayer->setGeometry(m_fileBrowserPane->content()->rect());
}

void MainView::relayout()
{
    const int w = width();
    const int h = height();
    const int tabsWidth = m_fullScreen ? w : int(w * tabShare);
    m_tabs->setGeometry(0, 0, tabsWidth, h);
    m_rightgroup->setGeometry(tabsWidth, 0, w - tabsWidth, h);

    m_toolbar->adjustSize();
    m_toolbar->move(
        tabsWidth - m_toolbar->width() - toolbarMargin, h - m_toolbar->height() - toolbarMargin);

    m_chatBackdrop->setGeometry(rect());
    const int barWidth = qMin(m_rightwidth, tabsWidth);
    m_chatgroup->setGeometry(
        (tabsWidth - barWidth) / 2, h - 60 - m_toolbar->height() - toolbarMargin, barWidth, 48);

    m_navgroup->adjustSize();
    if (!m_navDragged)
        m_navgroup->move(8, (h - m_navgroup->height()) / 2);
    m_navgroup->raise();
    m_toolbar->raise();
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
    m_log->appendPlainText("activate");
    m_tabs->setActive(true);
    if (!m_firsttime)
        return;
    m_firsttime = false;
    m_rightwidth = int(width() * rightShare);
    emit rightwidthChanged(m_rightwidth);
    relayout();
    m_dispatcher->openConnection();
    App::getcookie("notshowtestequipment", "false");
}

void MainView::deactivated()
{
    m_log->appendPlainText("deactivate");
    m_tabs->setActive(false);
}

void MainView::removed()
{
    // Nothing of this classroom may act in the next one.
    m_handTimer.stop();
    m_dispatcher->session().shutdown();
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
        m_callTheRollPane->hide();
    } else if (action == QLatin1String("showprofile")) {
        showprofile();
    } else if (action == QLatin1String("hideprofile") || action == QLatin1String("exitprofile")) {
        m_profilePane->hide();
    } else if (action == QLatin1String("submitprofile")) {
        submitprofile();
    } else if (action == QLatin1String("changerole")) {
        changerole();
    } else if (action == QLatin1String("fullscreen")) {
        setFullScreen(true);
    } else if (action == QLatin1String("exitfullscreen")) {
        setFullScreen(false);
    } else if (action == QLatin1String("exit")) {
        Alerts::confirm("确认退出吗？", this, [this] { leaveClassroom(); });
    } else if (action == QLatin1String("submitchat")) {
        submitchat();
    } else if (action == QLatin1String("handup")) {
        handup();
    }
}

void MainView::send(const QString& text)
{
    if (SignallingConnection* connection = App::im)
        connection->send(text);
}

void MainView::handup()
{
    if (User::video.get() == on || User::mic.get() == on) {
        // With the camera on the tap gives the floor back; with the microphone alone it
        // asks for the camera as well.
        send(ShellMessages::floorRequest(User::video.get() != on));
        return;
    }
    const QJsonValue roominfo = App::roominfo;
    if (roominfo.isObject()
        && JsonText::toText(roominfo.toObject().value("autoMic")) == QLatin1String("1")) {
        send(ShellMessages::floorRequest(true));
        return;
    }
    if (m_handTimer.isActive()) {
        alert("请稍等片刻再申请。");
        return;
    }
    send(ShellMessages::handMessage());
    alert("您的请求已经发送，请等待审核。");
    m_handon->hide();
    setHandtime(App::handtime);
    m_handtimeLabel->show();
    m_handTimer.start();
}

void MainView::countDownHand()
{
    setHandtime(m_handtime - 1);
    if (m_handtime >= 0)
        return;
    m_handTimer.stop();
    setHandtime(App::handtime);
    m_handtimeLabel->hide();
    m_handon->show();
    App::handlist().removeId(User::id);
}

void MainView::setHandtime(int seconds)
{
    if (m_handtime == seconds)
        return;
    m_handtime = seconds;
    emit handtimeChanged(seconds);
}

void MainView::stopHandCountdown()
{
    m_handTimer.stop();
    m_handtimeLabel->hide();
    setHandtime(App::handtime);
}

void MainView::showFloorIcons(bool hasFloor)
{
    m_handoff->setVisible(hasFloor);
    m_handon->setVisible(!hasFloor);
}

void MainView::submitchat()
{
    if (User::gag->contains(on))
        return;
    const QString text = m_chatmsg->text();
    if (text.isEmpty()) {
        alert("请输入消息!");
        return;
    }
    // A character no XML document can hold would make the body unreadable for every peer.
    const QString body = ChatBody::fromTypedText(text).toDocument(ChatBody::Layout::OneLine);
    send(ShellMessages::publicMessage(body, QDateTime::currentDateTime()));
    m_chatmsg->clear();
    hideChatBar();
}

void MainView::showChatBar()
{
    m_chatBackdrop->show();
    m_chatBackdrop->raise();
    m_chatgroup->show();
    m_chatgroup->raise();
    m_chatmsg->setFocus();
}

void MainView::hideChatBar()
{
    m_chatBackdrop->hide();
    m_chatgroup->hide();
}

void MainView::showprofile()
{
    m_profilePane->btnMax()->hide();
    m_profilePane->presentCentred(true);
}

void MainView::submitprofile()
{
    const QString name = trimBlanks(m_username->text());
    if (name.isEmpty()) {
        alert("请填写新昵称。");
        return;
    }
    send(ShellMessages::nicknameChange(name));
    communication({ { "action", "exitprofile" } });
}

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
    const double value = height.toDouble();
    if (!std::isfinite(value))
        return;
    m_videomodule->setFixedHeight(int(std::clamp(std::trunc(value), 0.0, 16777215.0)));
}

void MainView::changerole()
{
    const QJsonObject command { { "action", "changerole" } };
    for (int tab : { WhiteboardTab, FileTab }) {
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
    // Each broadcast has its own delayed start, which plays `fileurl` as it stands then.
    QTimer::singleShot(playerDelayMs, m_fileplayer, &FileBrowser::initplayer);
}

void MainView::leaveClassroom()
{
    DeviceServices::instance().setOrientation(DeviceServices::Orientation::Portrait);
    ViewNavigator* stack = navigator() ? navigator() : ViewNavigator::instance();
    const ViewFactory landing = landingView();
    // The shell is removed here; only locals are used from now on.
    if (stack)
        stack->popAll();
    BitrateEvent::dispatcher().dispatchEvent(
        BitrateEvent(BitrateEvent::ONBITRATECHANGE, 1, "back"));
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
}

void MainView::navchangeHandler(int index)
{
    if (index == -1)
        return;
    selectTab(index);
    m_nav->setSelectedIndex(-1);
}

ICommunication* MainView::whiteboardView()
{
    return dynamic_cast<ICommunication*>(m_tabs->activeView(WhiteboardTab));
}

ICommunication* MainView::shareScreenView()
{
    return dynamic_cast<ICommunication*>(m_tabs->activeView(ShareScreenTab));
}

// The hosted components answer only once they are part of the client; until then their
// places are empty and the dispatcher drops what it would have handed them.
ICommunication* MainView::chat()
{
    return dynamic_cast<ICommunication*>(m_chat);
}

ICommunication* MainView::callTheRollRespond()
{
    return dynamic_cast<ICommunication*>(m_callTheRollRespond);
}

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
    return !m_publishcontainer.isNull();
}

// The container holds the participant's publisher once the media pipeline provides it.
void MainView::createPublisher(const QJsonObject&, const QJsonObject&)
{
    auto* container = new QWidget(this);
    container->setObjectName("publishcontainer");
    container->setGeometry(0, 0, 0, 0);
    container->show();
    m_publishcontainer = container;
}

void MainView::removePublisher()
{
    delete m_publishcontainer.data();
}

void MainView::communion(const QString&)
{
}

void MainView::alert(const QString& text)
{
    Alerts::message(text);
}

void MainView::dismissAlert(const QString& text)
{
    const auto open = Alerts::open();
    for (Alert* shown : open) {
        if (shown->text() == text)
            shown->dismiss();
    }
}

void MainView::setPortrait()
{
    DeviceServices::instance().setOrientation(DeviceServices::Orientation::Portrait);
}

void MainView::openInBrowser(const QUrl& address)
{
    DeviceServices::instance().openUrl(address.toString());
}

void MainView::exitApp()
{
    DeviceServices::instance().exit();
}

void MainView::openForceExit()
{
    // The pop-up is a window of its own: it must exit the app even when the classroom
    // has been left during the countdown.
    auto* popup = new ForceExit;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show(QStringLiteral("系统消息"), QStringLiteral("确认退出课堂吗"));
}

void MainView::pushBrowserView()
{
    ViewNavigator* stack = navigator() ? navigator() : ViewNavigator::instance();
    if (stack && landingView())
        stack->push(landingView());
}
