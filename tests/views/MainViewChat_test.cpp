#include "support/ClassroomHarness.h"
#include "support/OpenAlerts.h"
#include "support/Typing.h"
#include "support/Wait.h"

#include "components/CallTheRoll/Respond.h"
#include "components/Chat/ChatBubble.h"
#include "components/Chat/ChatModule.h"
#include "components/Chat/MessageList.h"
#include "components/Chat/MessageRight.h"
#include "components/Chat/SendToField.h"
#include "components/Module/TabNavigator.h"
#include "components/Notice/BroadCastMarquee.h"
#include "components/Notice/Notice.h"
#include "components/Users/UsersModule.h"
#include "components/superwindow/IntelligentTitleWindow.h"
#include "model/App.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "net/SignallingConnection.h"
#include "net/SignallingProtocol.h"
#include "platform/Alerts.h"
#include "text/ChatBody.h"
#include "text/Parlevox.h"
#include "util/UriCode.h"
#include "views/MainView.h"
#include "views/UserView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::alertTexts;
using testsupport::dismissAlerts;
using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

const QString ownId = "1700000000001";

// Gives JSON as text, since the data field of a chat frame is a string that itself holds JSON. A
// value that is neither an array nor an object comes out as {}.
QString compact(const QJsonValue& value)
{
    return QString::fromUtf8(value.isArray()
            ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Builds a record in wire form: the name is URI-encoded and the text is wrapped by ChatBody. Both
// times are the same moment, as 1714960923000 ms is 02:02:03 UTC and so 10:2:3 at UTC+8.
QJsonObject chatRecord(const QString& userid, const QString& name, const QString& text)
{
    return { { "action", "public_msg" }, { "userid", userid },
        { "username", UriCode::encodeURI(name) },
        { "message", ChatBody::fromTypedText(text).toMessage() }, { "date", "2024-5-6 10:2:3" },
        { "datetime", "1714960923000" } };
}

// The sender's id as a JSON number with the same digits.
QJsonObject numericSender(QJsonObject record)
{
    // An id of 13 digits such as 1700000000001 is below 2^53, so it passes through a JSON number
    // without losing a digit.
    record["userid"] = record.value("userid").toString().toLongLong();
    return record;
}

int historyRequests(const ScriptedRoomServer& server)
{
    int count = 0;
    // Adds up over every connection so far, so a repeated request on a new connection is counted
    // too.
    for (const ScriptedRoomPeer* peer : server.peers())
        count += int(peer->texts().count(SignallingProtocol::historyRequest));
    return count;
}

class MainViewChatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        room = std::make_unique<ClassroomHarness>();
        User::id = ownId;
        User::username = "小明";
        User::room = "88";
        App::roominfo = QJsonObject { { "note", "欢迎来到<第三章>课堂" }, { "autoMic", "0" } };
        shell = room->enter();
        ASSERT_TRUE(shell);
        chat = shell->findChild<ChatModule*>("chat");
        ASSERT_TRUE(chat);
    }
    void TearDown() override { room.reset(); }

    // The second item of the users/chat switch.
    void showChat() const
    {
        shell->findChild<QWidget*>("usersandchat")
            ->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)
            .at(1)
            ->click();
    }

    QString bubbleText(int index) const
    {
        Parlevox* field = chat->msggroup()->at(index)->rtf();
        return field ? field->content() : QString();
    }

    std::unique_ptr<ClassroomHarness> room;
    MainView* shell = nullptr;
    ChatModule* chat = nullptr;
};

TEST_F(MainViewChatTest, HistoryIsAskedOncePerVisitAndFramesBecomeBubblesInOrder)
{
    ASSERT_TRUE(waitUntil([&] { return historyRequests(room->server) == 1; }, 3000));
    // History comes newest first and has to be shown oldest first, so the last entry becomes
    // bubble 0. The bare "x" is not a record and must be skipped without losing its neighbours.
    room->serverSends({ { "action", "chathistory" },
        { "data",
            compact(QJsonArray {
                chatRecord("2", "王老师", "最新"), "x", chatRecord(ownId, "小明", "最早") }) } });
    room->serverSends({ { "action", "public_msg" }, { "user", "{}" },
        { "data",
            compact(QJsonArray { chatRecord("2", "王老师", "第一"),
                numericSender(chatRecord(ownId, "小明", "第二")) }) } });
    QJsonObject privateRecord = chatRecord("3", "张 伟", "私聊 <b>");
    // This spelling is the one the program itself sends, as the private message test below shows;
    // a corrected one would not match.
    privateRecord["action"] = "priavte_msg";
    privateRecord["touser"] = QJsonObject { { "userid", ownId } };
    room->serverSends(privateRecord);
    QJsonObject answer = privateRecord;
    // The same private record with this type is a roll-call answer and must add no bubble: two
    // from history, two public and one private make the five.
    answer["type"] = "calltherollrespond";
    room->serverSends(answer);
    ASSERT_TRUE(waitUntil([&] { return chat->msggroup()->count() == 5; }));
    // Leaves time for a sixth bubble to turn up before the count is checked again.
    runEventLoop(200);
    ASSERT_EQ(chat->msggroup()->count(), 5);
    // The user's own lines have a space between name and time, the others have none. The fourth
    // line has the own form although its sender id came as a number, so ids must match across both
    // JSON types.
    const QStringList expected { "小明 10:2:3 :  \n最早\n", "王老师10:2:3 :  \n最新\n",
        "王老师10:2:3 :  \n第一\n", "小明 10:2:3 :  \n第二\n", "张 伟10:2:3 :  \n私聊 <b>\n" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bubbleText(i), expected[i]) << i;
    EXPECT_TRUE(qobject_cast<MessageRight*>(chat->msggroup()->at(0)));

    // A reconnection asks for no second history.
    room->peer()->close();
    ASSERT_TRUE(waitUntil(
        [&] { return room->server.peers().size() == 2 && room->server.lastPeer()->isOpen(); },
        12000));
    // The new connection is open by now; this is the time in which a second history request would
    // be seen.
    runEventLoop(1500);
    EXPECT_EQ(historyRequests(room->server), 1);
}

TEST_F(MainViewChatTest, ChatBarAndPanelKeepWhatTheyCouldNotSend)
{
    ASSERT_TRUE(waitUntil([&] { return chat->inputrtf() != nullptr; }, 6000));
    // Refusing comes before closing; the other way round, the client could reconnect and the
    // message would go out.
    room->server.refuseConnections(true);
    room->peer()->close();
    ASSERT_TRUE(waitUntil([] { return !App::im.get() || !App::im.get()->isOpen(); }));

    shell->findChild<QAbstractButton*>("chaticon")->click();
    shell->chatInput()->setText("断线了");
    shell->findChild<QAbstractButton*>("sendchat")->click();
    EXPECT_EQ(alertTexts(), QStringList { "网络未连接，消息未发送。" });
    // The typed text stays in the field and the bar stays open, so the user can send it again once
    // connected.
    EXPECT_EQ(shell->chatInput()->text(), "断线了");
    EXPECT_TRUE(shell->chatBar()->isVisible());
    dismissAlerts();

    chat->inputtextarea()->setPlainText("也断线了");
    chat->sendbtn()->click();
    EXPECT_EQ(alertTexts(), QStringList { "网络未连接，消息未发送。" });
    EXPECT_EQ(chat->inputtextarea()->toPlainText(), "也断线了");
    dismissAlerts();
    for (const ScriptedRoomPeer* peer : room->server.peers()) {
        for (const QString& text : peer->texts())
            EXPECT_FALSE(text.contains("public_msg"));
    }
}

TEST_F(MainViewChatTest, RollCallTimelineThroughTheShell)
{
    IntelligentTitleWindow* pane = shell->callTheRollPane();
    auto* respond = shell->findChild<Respond*>("_CallTheRollRespond");
    ASSERT_TRUE(respond);
    QElapsedTimer clock;
    // Started before the record is sent, so the lower bounds below include the time on the wire.
    clock.start();
    room->serverSends({ { "action", "broadcast" }, { "type", "calltheroll" }, { "second", 3 },
        { "fromid", "9" } });
    ASSERT_TRUE(waitUntil([&] { return pane->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return respond->isCounting(); }));
    // The countdown must not begin at once: at least 450 ms pass between the send and the first
    // counting state.
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(respond->secondLabel()->text(), "3");
    ASSERT_TRUE(waitUntil([&] { return !pane->isVisible(); }, 6000));
    // A roll call of 3 seconds has to keep the pane up until at least 4300 ms after the send, and
    // letting it run out sends no answer.
    EXPECT_GE(clock.elapsed(), 4300);
    EXPECT_FALSE(room->takeSent().join(' ').contains("calltherollrespond"));

    // Answered: one record to the caller, the pane closes and the success shows.
    room->serverSends({ { "action", "broadcast" }, { "type", "calltheroll" }, { "second", 20 },
        { "fromid", "10" } });
    ASSERT_TRUE(waitUntil([&] { return respond->isCounting() && pane->isVisible(); }));
    // Empties the outbox, so that the next message read is the answer to this call.
    room->takeSent();
    respond->respondButton()->click();
    const QJsonObject sent = QJsonDocument::fromJson(room->waitForSent().toUtf8()).object();
    EXPECT_EQ(sent.value("type").toString(), "calltherollrespond");
    // The caller's fromid, 10, comes back as the addressee; the earlier call from 9 must not be
    // answered here.
    EXPECT_EQ(sent.value("touser").toObject().value("userid").toString(), "10");
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(alertTexts(), QStringList { "签到成功。" });
}

TEST_F(MainViewChatTest, ACountEndingWhileTheNextRollCallStartsLeavesThePaneUp)
{
    IntelligentTitleWindow* pane = shell->callTheRollPane();
    auto* respond = shell->findChild<Respond*>("_CallTheRollRespond");
    ASSERT_TRUE(respond);
    room->serverSends({ { "action", "broadcast" }, { "type", "calltheroll" }, { "second", 20 },
        { "fromid", "9" } });
    ASSERT_TRUE(waitUntil([&] { return respond->isCounting() && pane->isVisible(); }));

    // The next roll call arrives; its count starts half a second later. The count it
    // replaces runs out within that half second and reports its end.
    room->serverSends({ { "action", "broadcast" }, { "type", "calltheroll" }, { "second", 30 },
        { "fromid", "10" } });
    ASSERT_TRUE(waitUntil([] { return App::calltherolltime.get() == 30; }));
    ASSERT_EQ(respond->fromid(), "9") << "the new count started before the old one ended";
    respond->callback({ { "action", Respond::callbackAction }, { "state", "0" } });
    EXPECT_TRUE(pane->isVisible());

    ASSERT_TRUE(waitUntil([&] { return respond->fromid() == "10"; }));
    EXPECT_TRUE(respond->isCounting());
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(respond->secondLabel()->text(), "30");
    room->takeSent();
    respond->respondButton()->click();
    const QJsonObject sent = QJsonDocument::fromJson(room->waitForSent().toUtf8()).object();
    EXPECT_EQ(sent.value("touser").toObject().value("userid").toString(), "10");
    EXPECT_FALSE(pane->isVisible());
}

TEST_F(MainViewChatTest, APickedParticipantGetsAPrivateRecordThroughTheRoom)
{
    room->serverSendsUsers({ ClassroomHarness::userRecord(ownId, "小明"),
        ClassroomHarness::userRecord("2", "王老师"), ClassroomHarness::userRecord("3", "张 伟") });
    ASSERT_TRUE(waitUntil([] { return App::userlist().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return chat->inputrtf() != nullptr; }, 6000));
    showChat();
    ASSERT_TRUE(chat->isVisible());

    SendToField* sendto = chat->sendto();
    sendto->setFocus();
    testsupport::typeText(sendto, "张");
    QAbstractItemView* popup = sendto->picker()->popup();
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(sendto->text(), "张 伟");
    chat->inputtextarea()->setPlainText("只给你看");
    chat->sendbtn()->click();

    QJsonObject sent;
    ASSERT_TRUE(waitUntil([&] {
        for (const QString& text : room->peer()->texts()) {
            const QJsonObject record = QJsonDocument::fromJson(text.toUtf8()).object();
            if (record.value("action") == "priavte_msg")
                sent = record;
        }
        return !sent.isEmpty();
    }));
    EXPECT_EQ(sent.value("touser").toObject(), (QJsonObject { { "userid", "3" } }));
    EXPECT_EQ(sent.value("userid").toString(), ownId);
    EXPECT_EQ(sent.value("room").toString(), "88");
    const auto body = ChatBody::fromMessage(sent.value("message").toString());
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->content().contains("只给你看"));
}

TEST_F(MainViewChatTest, CollapsingTheChatGivesItsWidthToTheTabsAndExpandingRestoresIt)
{
    ASSERT_EQ(shell->size(), QSize(1280, 720));
    showChat();
    ASSERT_TRUE(chat->isVisible());
    QWidget* tabs = shell->tabNavigator();
    QWidget* column = shell->findChild<QWidget*>("rightgroup");
    ASSERT_TRUE(column);
    const auto geometries = [&] {
        return QList<QRect> { tabs->geometry(), column->geometry(),
            QRect(chat->mapTo(shell, QPoint()), chat->size()),
            QRect(
                chat->msggroupscroller()->mapTo(shell, QPoint()), chat->msggroupscroller()->size()),
            QRect(chat->sendbtn()->mapTo(shell, QPoint()), chat->sendbtn()->size()) };
    };
    const QList<QRect> expanded = geometries();
    const int bar = chat->switchbar()->width();
    ASSERT_GT(expanded[1].width(), bar);

    chat->switchOff()->click();
    EXPECT_TRUE(chat->isCollapsed());
    ASSERT_TRUE(waitUntil([&] { return column->width() == bar; }));
    EXPECT_EQ(column->geometry().right(), 1279);
    EXPECT_EQ(tabs->width(), 1280 - bar);
    EXPECT_TRUE(chat->switchOn()->isVisible());
    EXPECT_FALSE(chat->msggroupscroller()->isVisible());
    EXPECT_EQ(chat->mapTo(shell, QPoint()).x(), 1280 - bar);
    EXPECT_TRUE(chat->switchbar()->isVisible());

    chat->switchOn()->click();
    EXPECT_FALSE(chat->isCollapsed());
    ASSERT_TRUE(waitUntil([&] { return geometries() == expanded; }));
    EXPECT_TRUE(chat->switchOff()->isVisible());
    EXPECT_TRUE(chat->msggroupscroller()->isVisible());
}

TEST_F(MainViewChatTest, RosterAndNotice)
{
    room->serverSendsUsers({ ClassroomHarness::userRecord(ownId, "小明"),
        ClassroomHarness::userRecord("2", "王\"老师&<i>") });
    ASSERT_TRUE(waitUntil([] { return App::userlist().size() == 2; }));
    auto* users = shell->findChild<UsersModule*>("users");
    ASSERT_TRUE(users);
    const QAbstractItemModel* model = users->list()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(1, 0).data().toString(), "王\"老师&<i>");
    EXPECT_TRUE(users->isVisible());
    EXPECT_FALSE(chat->isVisible());

    // The user tab shows the same roster, and is the same view after a visit elsewhere.
    shell->navchangeHandler(MainView::UserTab);
    auto* tab = qobject_cast<UserView*>(shell->tabNavigator()->activeView(MainView::UserTab));
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->list()->model()->rowCount(), 2);
    EXPECT_FALSE(tab->empty()->isVisible());
    shell->navchangeHandler(MainView::MyTab);
    shell->navchangeHandler(MainView::UserTab);
    // The same pointer is expected, so a visit to another tab must not destroy and rebuild this
    // view.
    EXPECT_EQ(shell->tabNavigator()->activeView(MainView::UserTab), tab);

    auto* notice = shell->findChild<Notice*>("Notice");
    ASSERT_TRUE(notice);
    // The note from the room information keeps its angle brackets, which would vanish if it were
    // treated as markup.
    EXPECT_EQ(notice->marquee()->BroadCastText(), "欢迎来到<第三章>课堂");
    EXPECT_EQ(notice->marquee()->marqueeWidth(), notice->width());
    EXPECT_TRUE(notice->marquee()->isRunning());
}

} // namespace
