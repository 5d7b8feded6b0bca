#include "support/ClassroomHarness.h"
#include "support/OpenAlerts.h"
#include "support/Wait.h"

#include "components/CallTheRoll/Respond.h"
#include "components/Exit/ForceExit.h"
#include "components/Module/TabNavigator.h"
#include "components/Module/TabSwitcher.h"
#include "components/Visitor/index.h"
#include "components/superwindow/IntelligentTitleWindow.h"
#include "components/superwindow/TitleWindowButton.h"
#include "model/App.h"
#include "model/BitrateEvent.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "net/SignallingConnection.h"
#include "platform/Alerts.h"
#include "skins/SkinHost.h"
#include "skins/SkinStyle.h"
#include "text/ChatBody.h"
#include "util/UriCode.h"
#include "views/MainView.h"
#include "views/MyView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::alertTexts;
using testsupport::dismissAlerts;
using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// The id of the person at this client. It must match in User::id, the roster record and the server
// messages aimed at this user, or those messages would concern somebody else.
const QString ownId = "1700000000001";

QJsonObject action(const char* name)
{
    return { { "action", QString::fromLatin1(name) } };
}

// The body the chat bar writes for a typed text.
QString barBody(const QString& typed)
{
    return ChatBody::fromTypedText(typed).toDocument(ChatBody::Layout::OneLine);
}

// Text that is not a JSON object gives an empty object, so a later value() yields an empty string
// and the comparison fails instead of the test crashing.
QJsonObject parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Asks whether the part would be visible if the shell were, so a hidden parent between them counts
// but the shell's own window state does not. An unknown name also gives false, so a check for
// hidden does not prove that the part exists.
bool shown(MainView* shell, const char* part)
{
    auto* widget = shell->findChild<QWidget*>(part);
    return widget && widget->isVisibleTo(shell);
}

// Presses through the button's own click(), which works on a hidden button too. The assertion
// leaves just this helper when the name is unknown; the test records the failure and goes on.
void click(MainView* shell, const char* part)
{
    auto* button = shell->findChild<QAbstractButton*>(part);
    ASSERT_TRUE(button) << part;
    button->click();
}

// Gives a test a fresh classroom with the own user and one other person, "2", in it. The harness
// owns the surroundings; shell is a plain pointer for reaching the view and is not deleted here.
class MainViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        room = std::make_unique<ClassroomHarness>();
        // The identity is set before enter(), so the view is built and the room joined with these
        // values already in place.
        User::id = ownId;
        User::username = "小明";
        User::room = "88";
        shell = room->enter();
        ASSERT_TRUE(shell);
        room->serverSendsUsers({ ClassroomHarness::userRecord(ownId, "小明"),
            ClassroomHarness::userRecord("2", "王老师") });
        // The roster arrives through the event loop. Waiting for both records keeps a late roster
        // from changing App::userlist() in the middle of a test.
        ASSERT_TRUE(waitUntil([] { return App::userlist().size() == 2; }));
    }
    void TearDown() override { room.reset(); }

    // The floor changes as the server relays them.
    void serverSetsDevices(const QString& values)
    {
        // The two comma lists go together: keys names video and mic, so "on,on" grants both
        // devices and "off,off" takes both away.
        room->serverSends({ { "action", "changeuserfields" }, { "id", ownId },
            { "keys", "video,mic" }, { "values", values } });
    }

    std::unique_ptr<ClassroomHarness> room;
    MainView* shell = nullptr;
};

TEST_F(MainViewTest, TheTabSwitcherCoversNoButtonOfTheSettingsTab)
{
    shell->selectTab(MainView::MyTab);
    auto* settings = shell->findChild<MyView*>();
    ASSERT_TRUE(settings);
    const QWidget* navgroup = shell->findChild<QWidget*>("navgroup");
    ASSERT_TRUE(navgroup);
    // Laid out: the switcher has its place and the tab's buttons theirs.
    ASSERT_TRUE(waitUntil([&] {
        return settings->isVisible() && !navgroup->geometry().isEmpty()
            && !settings->geometry().isEmpty();
    }));
    const QRect switcher = navgroup->geometry();
    ASSERT_FALSE(switcher.isEmpty());
    int buttons = 0;
    for (QAbstractButton* button : settings->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        ++buttons;
        const QRect place(button->mapTo(shell, QPoint(0, 0)), button->size());
        EXPECT_FALSE(place.intersects(switcher))
            << button->text().toStdString() << " at " << place.x() << "," << place.y()
            << " under the switcher's right edge " << switcher.right();
    }
    EXPECT_GE(buttons, 4);
}

TEST_F(MainViewTest, ControlsWearTheirSkinsAndNoStyleSheetReachesThem)
{
    QWidget* bar = shell->findChild<QWidget*>("usersandchat");
    ASSERT_TRUE(bar);
    // Direct children only, so that buttons nested deeper in the bar cannot shift the indexes 0
    // and 1 used for the two segments.
    const auto segments
        = bar->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(segments.size(), 2);
    const struct {
        QWidget* control;
        const char* skin;
    } wears[] = {
        { segments[0], "TopButtonBarFirstButtonSkin" },
        { segments[1], "TopButtonBarLastButtonSkin" },
        { shell->findChild<QWidget*>("sendto"), "TextInputSkin" },
        { shell->findChild<QWidget*>("sendbtn"), "ChatControlBarButton" },
        { shell->findChild<QWidget*>("respond"), "controlBarButton" },
        { shell->findChild<QWidget*>("chatmsg"), "TextInputSkin" },
        { shell->findChild<QWidget*>("sendchat"), "ChatControlBarButton" },
        { shell->findChild<QWidget*>("cancelchat"), "ChatControlBarButton" },
        { shell->findChild<QWidget*>("closechat"), "ChatControlBarButton" },
    };
    for (const auto& wear : wears) {
        ASSERT_TRUE(wear.control) << wear.skin;
        // Stops at a control without a skin before its name is read through the pointer.
        const SkinTable* table = SkinStyle::skinOf(wear.control);
        ASSERT_TRUE(table) << wear.skin;
        EXPECT_EQ(table->name, wear.skin);
        // A sheet anywhere above would put the style sheet engine between it and its skin.
        for (QWidget* up = wear.control; up; up = up->parentWidget())
            EXPECT_TRUE(up->styleSheet().isEmpty())
                << wear.skin << " under " << up->objectName().toStdString();
    }
}

TEST_F(MainViewTest, TheRosterChatSwitchSharesItsWidthAndShowsOnePanel)
{
    QWidget* bar = shell->findChild<QWidget*>("usersandchat");
    const auto segments
        = bar->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(segments.size(), 2);
    // Dressed like the running client; the style goes with the bar.
    auto* style = new SkinStyle;
    // A widget does not take ownership of the style it is given, so the parent is what gets this
    // one deleted.
    style->setParent(bar);
    bar->setStyle(style);
    // In Qt a style set on a widget does not pass to its children, so the segments need it set on
    // them directly.
    for (QAbstractButton* segment : segments)
        segment->setStyle(style);
    // Forces the layout now; otherwise the segments could still have their old geometry when it is
    // read below.
    bar->layout()->activate();
    const int half = bar->width() / 2;
    ASSERT_GT(half, 21);
    EXPECT_EQ(segments[0]->sizeHint().width(), half);
    EXPECT_EQ(segments[1]->sizeHint().width(), half);
    EXPECT_GE(segments[0]->sizeHint().height(), 30);
    EXPECT_EQ(segments[0]->x(), 0);
    // QRect::right() is x plus width minus one, so a segment that reaches the bar's edge ends at
    // width - 1. A bar 200 wide would end at 199.
    EXPECT_EQ(segments[1]->geometry().right(), bar->width() - 1);

    // The selected half wears its skin's selected state; each tap shows one panel.
    const auto stateOf = [](QAbstractButton* segment) {
        // Grabbing paints the segment, so the state is read after a paint that follows the tap.
        segment->grab();
        return SkinHost::of(*segment, *SkinStyle::skinOf(segment)).state();
    };
    auto* users = shell->findChild<QWidget*>("users");
    auto* chat = shell->findChild<QWidget*>("chat");
    // The second row taps the segment that is already selected: it must stay selected and the chat
    // must stay shown, rather than toggling off. The third row goes back to the users.
    const struct {
        int tapped;
        QString firstState;
        QString lastState;
        bool usersShown;
    } taps[] = {
        { 1, "up", "upAndSelected", false },
        { 1, "up", "upAndSelected", false },
        { 0, "upAndSelected", "up", true },
    };
    EXPECT_TRUE(users->isVisibleTo(shell));
    EXPECT_FALSE(chat->isVisibleTo(shell));
    for (const auto& tap : taps) {
        segments[tap.tapped]->click();
        EXPECT_EQ(stateOf(segments[0]), tap.firstState) << tap.tapped;
        EXPECT_EQ(stateOf(segments[1]), tap.lastState) << tap.tapped;
        EXPECT_EQ(users->isVisibleTo(shell), tap.usersShown) << tap.tapped;
        EXPECT_EQ(chat->isVisibleTo(shell), !tap.usersShown) << tap.tapped;
    }
}

TEST_F(MainViewTest, HandRaiseDecisionTable)
{
    const QString floorOn = ShellMessages::floorRequest(true);
    const QString floorOff = ShellMessages::floorRequest(false);
    // Video decides first: when it is on, the tap gives the floor back whatever the mic says. With
    // video off, an open mic or autoMic of 1, as number or string, asks for the floor at once.
    // With both off and autoMic "0" or no room info, the tap sends a raised hand and starts the
    // countdown.
    const struct {
        const char* video;
        const char* mic;
        QJsonValue roominfo;
        QString sent;
        bool countdown;
    } cases[] = {
        { "on", "off", QJsonValue::Null, floorOff, false },
        { "on", "on", QJsonObject { { "autoMic", "1" } }, floorOff, false },
        { "off", "on", QJsonValue::Null, floorOn, false },
        { "off", "off", QJsonObject { { "autoMic", 1 } }, floorOn, false },
        { "off", "off", QJsonObject { { "autoMic", "1" } }, floorOn, false },
        { "off", "off", QJsonObject { { "autoMic", "0" } }, ShellMessages::handMessage(), true },
        { "off", "off", QJsonValue::Null, ShellMessages::handMessage(), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.video) + "/" + c.mic + " " + c.sent.toStdString());
        User::video = c.video;
        User::mic = c.mic;
        App::roominfo = c.roominfo;
        click(shell, "handon");
        EXPECT_EQ(room->waitForSent(), c.sent);
        EXPECT_EQ(shell->isHandCountdownRunning(), c.countdown);
        EXPECT_EQ(shown(shell, "handon"), !c.countdown);
        EXPECT_EQ(alertTexts(),
            c.countdown ? QStringList { "您的请求已经发送，请等待审核。" } : QStringList {});
        // The rows share one shell. Ending the countdown, resetting the icons and closing the
        // alerts gives the next row a visible hand and an empty alert list.
        shell->stopHandCountdown();
        shell->showFloorIcons(false);
        dismissAlerts();
    }
}

TEST_F(MainViewTest, CountdownRefusesSecondTapAndReturnsTheHand)
{
    // Set before the tap, because the countdown starts from this value; a small one keeps the wait
    // for its end short.
    App::handtime = 2;
    click(shell, "handon");
    EXPECT_EQ(room->waitForSent(), ShellMessages::handMessage());
    EXPECT_FALSE(shown(shell, "handon"));
    dismissAlerts();

    // Two of the own raised hands (as a reconnection may leave them) and someone else's.
    room->serverSends({ { "action", "broadcast" }, { "type", "hand" }, { "id", ownId } });
    // Waits for the relayed hand first, so the two records appended next make the list exactly
    // own, own, "2".
    ASSERT_TRUE(waitUntil([] { return App::handlist().size() == 1; }));
    App::handlist().append(std::make_shared<Record>(QJsonObject { { "id", ownId } }));
    App::handlist().append(std::make_shared<Record>(QJsonObject { { "id", "2" } }));

    click(shell, "handoff"); // hidden, but the same command as the hand image
    click(shell, "handon");
    // Two copies of the text, one for each of the two refused taps.
    EXPECT_EQ(alertTexts(), QStringList(2, "请稍等片刻再申请。"));
    // Gives a wrongly sent request time to reach the server before its absence is checked.
    runEventLoop(200);
    EXPECT_TRUE(room->takeSent().isEmpty());

    ASSERT_TRUE(waitUntil([&] { return shown(shell, "handon"); }, 4500));
    EXPECT_FALSE(shell->isHandCountdownRunning());
    EXPECT_EQ(shell->handtime(), 2);
    // The end of the countdown removes both own hands, not just the first match, and leaves the
    // other person's: of three records "2" remains.
    ASSERT_EQ(App::handlist().size(), 1);
    EXPECT_EQ(App::handlist().at(0)->id(), "2");
}

TEST_F(MainViewTest, GrantedFloorEndsTheCountdownAndWithdrawalBringsTheHandBack)
{
    click(shell, "handon");
    // Takes the raised hand out of the sent messages, so the later wait returns the floor request
    // instead.
    room->waitForSent();
    ASSERT_TRUE(shell->isHandCountdownRunning());

    serverSetsDevices("on,on");
    ASSERT_TRUE(waitUntil([&] { return shown(shell, "handoff"); }));
    EXPECT_FALSE(shown(shell, "handon"));
    EXPECT_FALSE(shell->isHandCountdownRunning());
    // The grant cuts the countdown short and also puts its counter back to the full time, ready
    // for the next raised hand.
    EXPECT_EQ(shell->handtime(), App::handtime.get());
    EXPECT_TRUE(shell->hasPublisher());

    // With the floor a tap gives it back.
    click(shell, "handoff");
    EXPECT_EQ(room->waitForSent(), ShellMessages::floorRequest(false));
    // Plays the server's answer to the request; after it the hand returns and the publisher is
    // gone.
    serverSetsDevices("off,off");
    ASSERT_TRUE(waitUntil([&] { return shown(shell, "handon"); }));
    EXPECT_FALSE(shown(shell, "handoff"));
    EXPECT_FALSE(shell->hasPublisher());
}

TEST_F(MainViewTest, NicknamePaneTrimsRefusesBlanksAndProtectsCommas)
{
    shell->communication(action("showprofile"));
    IntelligentTitleWindow* pane = shell->profilePane();
    ASSERT_TRUE(pane->isVisibleTo(shell));
    // Centred in the shell, with the same integer halving on both axes.
    EXPECT_EQ(pane->pos(),
        QPoint((shell->width() - pane->width()) / 2, (shell->height() - pane->height()) / 2));
    EXPECT_FALSE(pane->btnMax()->isVisibleTo(pane));

    shell->nicknameInput()->setText(" \t\n ");
    click(shell, "submitprofile");
    EXPECT_EQ(alertTexts(), QStringList { "请填写新昵称。" });
    EXPECT_TRUE(pane->isVisibleTo(shell));
    dismissAlerts();

    // Outer blanks go and the inner one stays. The ASCII comma becomes a full-width one, since
    // values is a comma-separated list in which a plain comma would split the name.
    shell->nicknameInput()->setText("  Li, Wei\t");
    click(shell, "submitprofile");
    const QJsonObject sent = parsed(room->waitForSent());
    EXPECT_EQ(sent.value("values").toString(), "Li， Wei");
    EXPECT_EQ(sent.value("name").toString(), "小明");
    EXPECT_FALSE(pane->isVisibleTo(shell));
    EXPECT_EQ(User::username.get(), "小明"); // only the server's echo renames

    // Feeds the client's own message back as the server's echo, which is what finally changes
    // User::username.
    room->serverSends(parsed(ShellMessages::nicknameChange("Li， Wei")));
    EXPECT_TRUE(waitUntil([] { return User::username.get() == "Li， Wei"; }));

    // A minimised pane comes back restored.
    pane->btnMin()->click();
    ASSERT_EQ(pane->theStatus(), IntelligentTitleWindow::Minimized);
    shell->communication(action("showprofile"));
    EXPECT_EQ(pane->theStatus(), IntelligentTitleWindow::Normal);
    EXPECT_TRUE(pane->content()->isVisibleTo(pane));
    shell->communication(action("hideprofile"));
    EXPECT_FALSE(pane->isVisibleTo(shell));
}

TEST_F(MainViewTest, ChatBarSendsTypedMarkupAsText)
{
    // The single space belongs here on purpose: unlike a blank nickname, a blank chat text is
    // sent.
    const QString texts[] = { "a & b", "1 < 2 > 0", " ", "你好，世界" };
    for (const QString& typed : texts) {
        click(shell, "chaticon");
        ASSERT_TRUE(shown(shell, "chatgroup"));
        shell->chatInput()->setText(typed);
        click(shell, "sendchat");
        const QString text = room->waitForSent();
        const QJsonObject sent = parsed(text);
        // Checks the raw text because the order of the fields matters here, and a parsed
        // QJsonObject no longer shows it.
        EXPECT_TRUE(text.startsWith(R"({"action":"public_msg","userid":")" + ownId + "\""));
        EXPECT_EQ(UriCode::decodeURIComponent(sent.value("username").toString()), "小明");
        EXPECT_EQ(UriCode::decodeURIComponent(sent.value("message").toString()), barBody(typed));
        EXPECT_TRUE(shell->chatInput()->text().isEmpty());
        EXPECT_FALSE(shown(shell, "chatgroup"));
    }
    // The ampersand is escaped twice: typed & becomes &amp; and then &amp;amp; in the finished
    // body.
    EXPECT_TRUE(barBody("a & b").contains("a &amp;amp; b"));

    // Characters no XML document can hold are left out, so the body stays readable.
    click(shell, "chaticon");
    shell->chatInput()->setText(QString("a") + QChar(0x01) + QChar(0xFFFF) + "b");
    click(shell, "sendchat");
    const QString message = parsed(room->waitForSent()).value("message").toString();
    EXPECT_EQ(UriCode::decodeURIComponent(message), barBody("ab"));
}

TEST_F(MainViewTest, ChatBarRefusesEmptyTextAndDropsMutedText)
{
    click(shell, "chaticon");
    click(shell, "sendchat");
    EXPECT_EQ(alertTexts(), QStringList { "请输入消息!" });
    dismissAlerts();

    // The data field is itself JSON text holding a list of users; the mute concerns this client
    // because its own id is in that list.
    room->serverSends({ { "action", "broadcast" }, { "type", "gag" }, { "value", "on" },
        { "data", QString(R"([{"user":{"id":"%1"}}])").arg(ownId) } });
    ASSERT_TRUE(waitUntil([] { return User::gag.get() == "on"; }));
    shell->chatInput()->setText("被禁言");
    click(shell, "sendchat");
    // Muted text is dropped without an alert, and the bar stays open with the text still in it.
    // The pause lets a message that was sent after all show up.
    runEventLoop(200);
    EXPECT_TRUE(room->takeSent().isEmpty());
    EXPECT_TRUE(alertTexts().isEmpty());
    EXPECT_TRUE(shown(shell, "chatgroup"));
    EXPECT_EQ(shell->chatInput()->text(), "被禁言");

    // The backdrop closes the bar.
    click(shell, "chatbackdrop");
    EXPECT_FALSE(shown(shell, "chatgroup"));
}

TEST_F(MainViewTest, SharedScreenBroadcastBringsItsTabForward)
{
    room->serverSends({ { "action", "broadcast" }, { "type", "sharescreen" }, { "id", "2" },
        { "status", "on" } });
    ASSERT_TRUE(waitUntil([&] { return shell->tabNavigator()->selectedIndex() == 2; }));
    EXPECT_EQ(shell->nav()->selectedIndex(), 2);
    EXPECT_TRUE(shell->tabNavigator()->stack(2));

    // A press on the switcher selects its tab and clears its own selection.
    shell->navchangeHandler(1);
    EXPECT_EQ(shell->tabNavigator()->selectedIndex(), 1);
    EXPECT_EQ(shell->nav()->selectedIndex(), -1);
    // The handler has to take -1 as no choice, because that is the index the switcher holds once
    // its selection is cleared. Neither it nor a goto without a target moves the tab from 1.
    shell->navchangeHandler(-1);
    EXPECT_EQ(shell->tabNavigator()->selectedIndex(), 1);
    shell->communication(action("goto"));
    EXPECT_EQ(shell->tabNavigator()->selectedIndex(), 1);
}

TEST_F(MainViewTest, AlertsOfTheDispatcherShowOverTheShell)
{
    room->serverSends({ { "action", "broadcast" }, { "type", "sendcmd" }, { "newrole", "3" },
        { "touser", QJsonObject { { "id", ownId } } } });
    ASSERT_TRUE(waitUntil([] { return !Alerts::open().isEmpty(); }));
    EXPECT_EQ(alertTexts(), QStringList { "你现在的身份是：主持人助理" });
    EXPECT_EQ(Alerts::last()->windowTitle(), "提示信息");
}

TEST_F(MainViewTest, SharedMediaPaneOpensOnlyForPlayableFiles)
{
    // The address must end in a playable extension, in upper or lower case: .MP4 opens, while
    // .mp4?t=1 is refused because the query comes last.
    const struct {
        QString url;
        bool opens;
    } cases[] = {
        { "http://files.example/lesson.MP4", true },
        { "http://files.example/song.mp3", true },
        { "http://files.example/clip.flv", true },
        { "http://files.example/lesson.mp4?t=1", false },
        { "http://files.example/movie.avi", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // Cleared for each row, so that after a refusal an empty value shows the address was not
        // stored, rather than one left from the row before.
        App::fileurl = QString();
        room->serverSends({ { "action", "broadcast" }, { "type", "showbrowser" },
            { "title", "课件" }, { "url", c.url } });
        // Waits for either outcome, so a wrong one fails at the checks below instead of running
        // into the timeout.
        ASSERT_TRUE(waitUntil(
            [&] { return shell->isSharedMediaPaneVisible() || !Alerts::open().isEmpty(); }));
        EXPECT_EQ(shell->isSharedMediaPaneVisible(), c.opens);
        EXPECT_EQ(App::fileurl.get(), c.opens ? c.url : QString());
        EXPECT_EQ(alertTexts(), c.opens ? QStringList {} : QStringList { "不支持的文件格式" });
        dismissAlerts();
        room->serverSends({ { "action", "broadcast" }, { "type", "closeallfile" } });
        ASSERT_TRUE(waitUntil([&] { return !shell->isSharedMediaPaneVisible(); }));
    }
}

TEST_F(MainViewTest, RollCallPaneShowsCentredAndItsCallbackHidesIt)
{
    IntelligentTitleWindow* pane = shell->callTheRollPane();
    pane->btnMin()->click();
    room->serverSends({ { "action", "broadcast" }, { "type", "calltheroll" }, { "second", "20" },
        { "fromid", "2" } });
    ASSERT_TRUE(waitUntil([&] { return pane->isVisibleTo(shell); }));
    EXPECT_EQ(pane->theStatus(), IntelligentTitleWindow::Normal);
    EXPECT_EQ(pane->pos(),
        QPoint((shell->width() - pane->width()) / 2, (shell->height() - pane->height()) / 2));
    // The count starts half a second after the pane; its end hides the pane.
    auto* respond = shell->findChild<Respond*>("_CallTheRollRespond");
    ASSERT_TRUE(respond);
    ASSERT_TRUE(waitUntil([&] { return respond->isCounting(); }));
    shell->communication({ { "action", "calltherollcallback" }, { "state", "1" } });
    EXPECT_FALSE(pane->isVisibleTo(shell));
}

TEST_F(MainViewTest, FullScreenAndVideoHeight)
{
    auto* tabs = shell->tabNavigator();
    // The second pass asks for full screen while already in it: the request must change nothing
    // then, not switch back.
    for (int i = 0; i < 2; ++i) {
        shell->communication(action("fullscreen"));
        EXPECT_EQ(tabs->width(), shell->width());
        EXPECT_FALSE(shown(shell, "rightgroup"));
        EXPECT_FALSE(shown(shell, "fullscreen"));
        EXPECT_TRUE(shown(shell, "exitfullscreen"));
    }
    click(shell, "exitfullscreen");
    EXPECT_EQ(tabs->width(), int(shell->width() * 0.7));
    EXPECT_TRUE(shown(shell, "rightgroup"));
    EXPECT_TRUE(shown(shell, "fullscreen"));
    EXPECT_FALSE(shown(shell, "exitfullscreen"));

    auto* video = shell->findChild<QWidget*>("videomodule");
    // The fraction is cut off, so 300.75 gives 300. The next height is far beyond the range of an
    // int and must be survived, and a negative one ends at 0.
    shell->communication({ { "action", "setVideoHeight" }, { "height", 300.75 } });
    EXPECT_EQ(video->height(), 300);
    shell->communication({ { "action", "setVideoHeight" }, { "height", 1e300 } });
    shell->communication({ { "action", "setVideoHeight" }, { "height", -4 } });
    EXPECT_EQ(video->height(), 0);

    EXPECT_EQ(shell->rightwidth(), int(1280 * 0.35));
}

TEST_F(MainViewTest, CancelledExitLeavesTheClassroomAsItWas)
{
    click(shell, "exit");
    ASSERT_EQ(alertTexts(), QStringList { "确认退出吗？" });
    Alerts::last()->answer(Alert::Button::No);
    // Leaves time for a delayed exit to show itself before the view, connection and roster are
    // checked.
    runEventLoop(100);
    EXPECT_EQ(room->navigator.activeView(), shell);
    EXPECT_TRUE(App::im.get() && App::im.get()->isOpen());
    EXPECT_EQ(App::userlist().size(), 2);
    EXPECT_FALSE(room->devices.calls().contains("orientation portrait"));
}

TEST_F(MainViewTest, ExitClosesTheRoomForGoodAndStopsTheCountdown)
{
    App::handtime = 1;
    click(shell, "handon");
    room->waitForSent();
    dismissAlerts();

    QStringList order;
    // The context object for both connections. Declared after order, it is destroyed first, so the
    // lambdas are disconnected before the list they write to is gone and before TearDown.
    QObject watcher;
    QObject::connect(&BitrateEvent::dispatcher(), &EventDispatcher::dispatched, &watcher,
        [&](const BitrateEvent& event) {
            order << QString("bus %1 %2").arg(event.code).arg(event.info);
        });
    QObject::connect(&room->navigator, &ViewNavigator::activeViewChanged, &watcher,
        [&](View* view) { order << (view ? view->objectName() : QString("none")); });

    // Fetched before the exit, so the close code of this very connection can be read afterwards.
    ScriptedRoomPeer* peer = room->peer();
    click(shell, "exit");
    Alerts::last()->answer(Alert::Button::Yes);

    // The classroom leaves the navigator first, then the bus announces the return, and the landing
    // view comes last. Listeners on the bus therefore run while no view is active.
    EXPECT_EQ(order, (QStringList { "none", "bus 1 back", "LandingView" }));
    EXPECT_EQ(room->navigator.length(), 1);
    EXPECT_TRUE(room->devices.calls().contains("orientation portrait"));
    EXPECT_EQ(App::im.get(), nullptr);
    EXPECT_TRUE(App::userlist().isEmpty());
    EXPECT_TRUE(App::uservideos().isEmpty());
    EXPECT_TRUE(App::handlist().isEmpty());
    // 1000 is the WebSocket code for a normal closure, which tells a deliberate exit from a
    // dropped connection.
    ASSERT_TRUE(waitUntil([&] { return peer->closeCode() == 1000; }));

    // Neither a reconnection nor the old countdown reaches into what follows.
    App::handlist().append(std::make_shared<Record>(QJsonObject { { "id", ownId } }));
    // Long enough for the one-step countdown to have run out. If it were still alive it would
    // remove the own hand just added, and a reconnection would add a second peer.
    runEventLoop(6500);
    EXPECT_EQ(room->server.peers().size(), 1);
    EXPECT_EQ(App::handlist().size(), 1);
}

TEST_F(MainViewTest, ForcedExitCountsDownInItsOwnWindowAndExits)
{
    App::forceexitsecond = 1;
    room->serverSends({ { "action", "priavte_msg" }, { "type", "forceexit" },
        { "touser", QJsonObject { { "userid", ownId } } } });
    ForceExit* popup = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The countdown has a window of its own, so it is looked for among the top-level widgets;
        // a search below the shell would not find it.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (auto* found = qobject_cast<ForceExit*>(window); found && found->isVisible())
                popup = found;
        }
        return popup != nullptr;
    }));
    EXPECT_FALSE(shell->isAncestorOf(popup));
    EXPECT_TRUE(popup->countdownText().startsWith("1"));
    // The exit is seen as a call recorded by the device services, so the test program itself keeps
    // running.
    ASSERT_TRUE(waitUntil([&] { return room->devices.calls().contains("exit"); }, 4000));
    // The connection object is still there but closed, unlike after an ordinary exit, where
    // App::im becomes null.
    EXPECT_FALSE(App::im.get()->isOpen());
    popup->close();
}

TEST_F(MainViewTest, TheVisitorLimitIsALayerThatLetsClicksThrough)
{
    auto* limit = shell->findChild<Visitor::index*>();
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->geometry(), shell->rect());
    // The layer covers the whole shell, so without this attribute it would take the clicks meant
    // for the controls beneath it.
    EXPECT_TRUE(limit->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
