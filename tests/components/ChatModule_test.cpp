#include "support/OpenAlerts.h"
#include "support/OpenConnection.h"
#include "support/Typing.h"
#include "support/Wait.h"

#include "components/Chat/ChatModule.h"
#include "components/Chat/MessageLeft.h"
#include "components/Chat/MessageList.h"
#include "components/Chat/MessageRight.h"
#include "components/Chat/SendToField.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "net/ShellMessages.h"
#include "net/SignallingProtocol.h"
#include "platform/Alerts.h"
#include "text/ChatBody.h"
#include "text/EmoticonSet.h"
#include "text/LayoutLimit.h"
#include "text/Parlevox.h"
#include "util/Settings.h"
#include "util/UriCode.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using testsupport::alertTexts;
using testsupport::dismissAlerts;
using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// Thirteen digits, more than 32 bits hold. Records carry it both as a string and as a number, and
// both must count as the same participant.
const QString ownId = "1700000000001";
// The message field for a typed "abc". The markup inside htmlText is escaped as XML text first and
// the whole document is then URI-encoded, which is why &lt; and # stay readable while < and blanks
// turn into %3C and %20.
const QString workedMessage = "%3Crtf%3E%0A%20%20%3ChtmlText%3E&lt;P%20ALIGN=%22LEFT%22&gt;&lt;"
                              "FONT%20FACE=%22%E5%AE%8B%E4%BD%93%22%20SIZE=%2212%22%20COLOR=%22#"
                              "666666%22%20LETTERSPACING=%220%22%20KERNING=%220%22&gt;abc&lt;/"
                              "FONT&gt;&lt;/P&gt;%3C/htmlText%3E%0A%20%20%3Csprites/%3E%0A%3C/"
                              "rtf%3E";

// Text that is not a JSON object gives an empty object, so a caller can test for that instead of
// handling a parse error.
QJsonObject parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString smile()
{
    return EmoticonSet::qualifiedName(*EmoticonSet::named("smile"));
}

// A chat record as the room relays it.
QJsonObject record(const QJsonValue& userid, const QString& name, const QString& message,
    const QString& date = "2018-1-5 9:3:7")
{
    // The name is encoded here but the message is taken as it is, so callers pass one that is
    // already encoded, or broken on purpose. The datetime stays the same whatever the date says;
    // the headers take their time from the date.
    return { { "action", "public_msg" }, { "userid", userid },
        { "username", UriCode::encodeURI(name) }, { "message", message }, { "date", date },
        { "datetime", "1515114187000" } };
}

// A sprite's index counts characters of the text, from 0, and is not checked here, so tests can
// pass indexes outside it.
QString bodyWith(const QString& text, const QList<SpriteEntry>& sprites = {})
{
    ChatBody body = ChatBody::fromTypedText(text);
    body.sprites = sprites;
    return body.toMessage();
}

class ChatModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        // Set after the reset, which would otherwise act on these values too. The id decides which
        // bubbles count as the participant's own.
        User::id = ownId;
        User::username = "小明";
        User::room = "88";
    }
    void TearDown() override
    {
        // The panel goes while the connection and the user state are still there, and only then is
        // the model reset.
        dismissAlerts();
        panel.reset();
        Model::resetForTests();
    }

    ChatModule* makePanel()
    {
        panel = std::make_unique<ChatModule>();
        panel->resize(420, 600);
        panel->show();
        return panel.get();
    }
    // A panel whose input field exists and whose history request has gone out.
    ChatModule* readyPanel()
    {
        EXPECT_TRUE(link.open());
        makePanel();
        EXPECT_TRUE(waitUntil([this] { return panel->inputrtf() != nullptr; }, 6000));
        EXPECT_EQ(link.takeSent(), QStringList { SignallingProtocol::historyRequest });
        return panel.get();
    }
    QString send(const QString& typed)
    {
        panel->inputtextarea()->setPlainText(typed);
        panel->sendbtn()->click();
        return link.waitForSent(500);
    }
    // Records go in at most a few milliseconds' worth per turn of the event loop; these
    // look once all that was handed over is in.
    void settle() const
    {
        ASSERT_TRUE(waitUntil([this] { return panel->pendingRecords() == 0; }, 60000));
    }
    int count() const
    {
        settle();
        return panel->msggroup()->count();
    }
    // Picks the completion at `row` of what typing `typed` into `sendto` offers.
    void pickTarget(const QString& typed, int row)
    {
        SendToField* sendto = panel->sendto();
        sendto->clear();
        sendto->setFocus();
        testsupport::typeText(sendto, typed);
        QAbstractItemView* popup = sendto->picker()->popup();
        ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }));
        for (int i = 0; i <= row; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    }
    ChatBubble* bubble(int index) const
    {
        settle();
        return panel->msggroup()->at(index);
    }
    // The text of a bubble's field, paragraph breaks as line feeds.
    QString shown(int index) const
    {
        Parlevox* field = bubble(index)->rtf();
        return field ? field->content().replace(QChar::ParagraphSeparator, u'\n') : QString();
    }

    // Declared before the panel, so the connection outlives it.
    OpenConnection link;
    std::unique_ptr<ChatModule> panel;
};

TEST_F(ChatModuleTest, AsksForTheHistoryOnceTheConnectionIsOpenAndNeverAgain)
{
    makePanel();
    // Long enough for the panel to look for a connection and find none; the poll must go on rather
    // than give up.
    runEventLoop(1300);
    EXPECT_TRUE(panel->isHistoryPollRunning());
    ASSERT_TRUE(link.open());
    EXPECT_EQ(link.waitForSent(2500), R"({"action":"chathistory"})");
    EXPECT_FALSE(panel->isHistoryPollRunning());

    // A reconnection is a new connection; the panel does not ask again.
    link.closeByServer();
    ASSERT_TRUE(link.open());
    // The same span as above, this time with an open connection, so a poll that had started again
    // would have had time to ask.
    runEventLoop(1300);
    EXPECT_TRUE(link.takeSent().isEmpty());
}

TEST_F(ChatModuleTest, SendsTheWorkedBodyInAnExactPublicRecord)
{
    readyPanel();
    const QString text = send("abc");
    static const QRegularExpression layout(
        R"re(^\{"action":"public_msg","userid":"(\d+)","username":"([^"]*)","message":"([^"]*)",)re"
        R"re("date":"(\d+-\d+-\d+ \d+:\d+:\d+)","datetime":"(\d+)"\}$)re");
    const QRegularExpressionMatch match = layout.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_EQ(match.captured(1), ownId);
    EXPECT_EQ(match.captured(2), "%E5%B0%8F%E6%98%8E");
    EXPECT_EQ(match.captured(3), workedMessage);
    EXPECT_EQ(workedMessage.size(), 261);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(match.captured(5).toLongLong());
    EXPECT_EQ(match.captured(4), ShellMessages::chatDate(when));
    EXPECT_TRUE(panel->inputtextarea()->toPlainText().isEmpty());
    EXPECT_EQ(panel->inputrtf()->contentLength(), 0);
    // Nothing is drawn before the room sends it back.
    EXPECT_EQ(count(), 0);
}

TEST_F(ChatModuleTest, TypedTextAndNamesArriveExactlyAsTyped)
{
    readyPanel();
    const QString names[] = { "小明", "a\"b", "x&y<z>" };
    const QString texts[]
        = { "a<b & \"c\"", "   ", "你好，世界", "<FONT COLOR=\"#FF0000\">red</FONT>" };
    int bubbles = 0;
    for (const QString& name : names) {
        User::username = name;
        for (const QString& typed : texts) {
            const QString text = send(typed);
            const QJsonObject sent = parsed(text);
            ASSERT_FALSE(sent.isEmpty()) << text.toStdString();
            EXPECT_EQ(UriCode::decodeURIComponent(sent.value("username").toString()), name);
            // The echo becomes the participant's own bubble showing the typed text.
            panel->setMessage(sent);
            ASSERT_EQ(count(), ++bubbles);
            ChatBubble* echoed = bubble(bubbles - 1);
            EXPECT_TRUE(qobject_cast<MessageRight*>(echoed));
            const QString header
                = name + " " + sent.value("date").toString().section(' ', 1) + " :  ";
            EXPECT_EQ(shown(bubbles - 1), header + "\n" + typed + "\n");
        }
    }
}

TEST_F(ChatModuleTest, PrivateTargetComesFromTheToolTip)
{
    readyPanel();
    panel->sendto()->setToolTip("2");
    const QJsonObject sent = parsed(send("悄悄话"));
    EXPECT_EQ(sent.value("action").toString(), "priavte_msg");
    EXPECT_EQ(sent.value("touser").toObject().value("userid").toString(), "2");
    EXPECT_EQ(sent.value("room").toString(), "88");
    EXPECT_EQ(sent.value("userid").toString(), ownId);
    // The name travels URI-encoded, as in a public record.
    EXPECT_EQ(sent.value("username").toString(), "%E5%B0%8F%E6%98%8E");
    // `date` is the local time of `datetime`, numbers without leading zeros.
    ASSERT_TRUE(sent.value("datetime").isDouble());
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(sent.value("datetime").toDouble()));
    EXPECT_EQ(sent.value("date").toString(), at.toString("yyyy-M-d H:m:s"));
    EXPECT_LE(std::abs(at.msecsTo(QDateTime::currentDateTime())), 60000);

    panel->sendto()->setToolTip("");
    EXPECT_EQ(parsed(send("大家好")).value("action").toString(), "public_msg");
}

TEST_F(ChatModuleTest, TheTargetIsPickedFromTheRosterByName)
{
    const auto joins = [](const QJsonValue& id, const QString& name) {
        App::userlist().append(std::make_shared<Record>(
            QJsonObject { { "id", id }, { "username", name }, { "role", "4" } }));
    };
    joins("2", "王老师");
    joins(1700000000007LL, "李雷");
    joins("3", "李华");
    joins("4", "张伟");
    joins("5", "张伟");
    readyPanel();
    SendToField* sendto = panel->sendto();
    EXPECT_EQ(sendto->property("skin").toString(), "TextInputSkin");
    EXPECT_EQ(sendto->placeholderText(), "所有人");
    // The private record, or "public" for a public one.
    const auto target = [&](const QString& typed) {
        const QJsonObject sent = parsed(send(typed));
        if (sent.value("action").toString() == "public_msg")
            return QString("public");
        return sent.value("touser").toObject().value("userid").toString();
    };

    EXPECT_EQ(target("大家好"), "public");

    struct Case {
        const char* what;
        QString typed;
        int row;
        QString name;
        QString id;
    };
    const Case picks[] = {
        { "the only match", "王", 0, "王老师", "2" },
        { "a numeric id stays plain digits", "李", 0, "李雷", "1700000000007" },
        { "the second of two matches", "李", 1, "李华", "3" },
        { "one of two of the same name", "张", 1, "张伟", "5" },
    };
    for (const Case& pick : picks) {
        pickTarget(pick.typed, pick.row);
        EXPECT_EQ(sendto->text(), pick.name) << pick.what;
        EXPECT_EQ(sendto->toolTip(), pick.id) << pick.what;
        EXPECT_EQ(target("悄悄话"), pick.id) << pick.what;
    }

    // Editing the picked name, or emptying it, goes back to the whole room.
    pickTarget("王", 0);
    QTest::keyClick(sendto, Qt::Key_Backspace);
    EXPECT_EQ(target("改了名字"), "public");
    pickTarget("王", 0);
    sendto->selectAll();
    QTest::keyClick(sendto, Qt::Key_Delete);
    EXPECT_EQ(target("清空了"), "public");

    // A name typed in full picks its one bearer; a name two participants share, or a
    // name nobody bears, picks nobody.
    const struct {
        QString typed;
        QString expected;
    } typedNames[] = { { "李华", "3" }, { "张伟", "public" }, { "赵六", "public" } };
    for (const auto& typed : typedNames) {
        sendto->clear();
        sendto->setFocus();
        testsupport::typeText(sendto, typed.typed);
        sendto->picker()->popup()->hide();
        EXPECT_EQ(target("打字"), typed.expected) << typed.typed.toStdString();
    }
}

TEST_F(ChatModuleTest, AMessageToSomeoneWhoLeftIsRefusedUntilATargetIsPickedAgain)
{
    const auto joins = [](const QString& id, const QString& name) {
        App::userlist().append(std::make_shared<Record>(
            QJsonObject { { "id", id }, { "username", name }, { "role", "4" } }));
    };
    joins("2", "王老师");
    readyPanel();
    SendToField* sendto = panel->sendto();
    pickTarget("王", 0);
    ASSERT_EQ(sendto->toolTip(), "2");

    // The target exits and someone of the same name joins as a new visit.
    App::userlist().removeId("2");
    joins("9", "王老师");
    EXPECT_EQ(sendto->text(), "王老师（已离开）");
    panel->inputtextarea()->setPlainText("还在吗");
    panel->sendbtn()->click();
    EXPECT_EQ(alertTexts(), QStringList { "对方已离开，消息未发送。" });
    dismissAlerts();
    EXPECT_EQ(panel->inputtextarea()->toPlainText(), "还在吗");

    // Picked again, the name means the present visit; the refused text went nowhere, so
    // the next thing on the wire is this message.
    pickTarget("王", 0);
    EXPECT_EQ(sendto->text(), "王老师");
    const QJsonObject sent = parsed(send("再发一次"));
    EXPECT_EQ(sent.value("touser").toObject().value("userid").toString(), "9");
    EXPECT_EQ(
        ChatBody::fromMessage(sent.value("message").toString())->htmlText->contains("再发一次"),
        true);

    // Emptying the field goes back to the whole room, left or not.
    App::userlist().removeId("9");
    EXPECT_TRUE(sendto->targetLeft());
    sendto->selectAll();
    QTest::keyClick(sendto, Qt::Key_Delete);
    EXPECT_EQ(parsed(send("大家好")).value("action").toString(), "public_msg");
}

TEST_F(ChatModuleTest, WhatIsNotSentKeepsItsText)
{
    // Before the input field exists nothing happens and the text stays.
    ASSERT_TRUE(link.open());
    // The connection is already open, so the missing input field is the one thing that holds the
    // message back.
    makePanel();
    panel->inputtextarea()->setPlainText("太早");
    panel->sendbtn()->click();
    EXPECT_EQ(panel->inputtextarea()->toPlainText(), "太早");
    EXPECT_TRUE(alertTexts().isEmpty());
    ASSERT_TRUE(waitUntil([this] { return panel->inputrtf() != nullptr; }, 6000));
    // Drops the history request, which would otherwise look like a message sent by the first case.
    link.takeSent();

    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString typed;
        QStringList alerts;
    };
    // Being muted is silent, an empty text has its own alert, and the three ways of having no open
    // connection share one.
    const Case cases[] = {
        { "muted", [] { User::gag = "on"; }, "被禁言", {} },
        { "empty", [] {}, "", { "请输入消息!" } },
        { "closed", [this] { link.closeByServer(); }, "断线", { "网络未连接，消息未发送。" } },
        { "opening", [this] { link.openStalled(); }, "连接中", { "网络未连接，消息未发送。" } },
        { "absent", [] { App::im = nullptr; }, "没有连接", { "网络未连接，消息未发送。" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case before: the mute, the closed or stalled connection, and the connection
        // object set to null. The case's own change has to come after this.
        User::gag = "off";
        ASSERT_TRUE(link.open());
        c.arrange();
        panel->inputtextarea()->setPlainText(c.typed);
        panel->sendbtn()->click();
        runEventLoop(100);
        EXPECT_TRUE(link.takeSent().isEmpty());
        EXPECT_EQ(alertTexts(), c.alerts);
        EXPECT_EQ(panel->inputtextarea()->toPlainText(), c.typed);
        // The hidden field must not keep a copy of the unsent text, or it would be sent along with
        // the next message.
        EXPECT_EQ(panel->inputrtf()->contentLength(), 0);
        dismissAlerts();
    }

    // The kept text goes out alone once the connection is back.
    User::gag = "off";
    ASSERT_TRUE(link.open());
    // Clicked directly, as send() would replace the text left over from the last case.
    panel->sendbtn()->click();
    const QJsonObject sent = parsed(link.waitForSent(500));
    const auto body = ChatBody::fromMessage(sent.value("message").toString());
    ASSERT_TRUE(body);
    // Compares the parsed bodies. Text left behind by any of the failed attempts would show up
    // here as extra content.
    EXPECT_EQ(*body, ChatBody::fromDocument(UriCode::decodeURI(bodyWith("没有连接")).value()));
}

TEST_F(ChatModuleTest, RecordsBecomeBubblesOnTheirSideWithTheirHeaders)
{
    makePanel();
    panel->setMessage(record("2", "Tom", bodyWith("abcd")));
    panel->setMessage(record(ownId.toLongLong(), "Tom", bodyWith("mine")));
    QJsonObject privateRecord = record(ownId, "Tom", bodyWith("私聊"));
    privateRecord["action"] = "priavte_msg";
    privateRecord["touser"] = QJsonObject { { "userid", "2" } };
    panel->setMessage(privateRecord);
    QJsonObject other = record("2", "Tom", bodyWith("x"));
    other["action"] = "broadcast";
    panel->setMessage(other);
    panel->setMessage({ { "action", "messagerenderfinish" } });

    ASSERT_EQ(count(), 3);
    EXPECT_TRUE(qobject_cast<MessageLeft*>(bubble(0)));
    EXPECT_TRUE(qobject_cast<MessageRight*>(bubble(1)));
    EXPECT_TRUE(qobject_cast<MessageRight*>(bubble(2)));
    EXPECT_EQ(shown(0), "Tom9:3:7 :  \nabcd\n");
    EXPECT_EQ(shown(1), "Tom 9:3:7 :  \nmine\n");
    EXPECT_EQ(bubble(0)->width(), panel->msggroup()->width());
    EXPECT_LT(bubble(0)->y(), bubble(1)->y());
    EXPECT_LT(bubble(1)->y(), bubble(2)->y());

    // A name is text, whatever it holds; a date without a blank gives no time.
    panel->setMessage(record("3", "<b>&amp;", bodyWith("hi"), "2018-1-5"));
    EXPECT_EQ(shown(3), "<b>&amp; :  \nhi\n");
}

TEST_F(ChatModuleTest, SpritesLandWhereTheSenderPutThem)
{
    makePanel();
    struct Case {
        const char* what;
        QString text;
        QList<SpriteEntry> sprites;
        QList<int> left; // placeholder positions in MessageLeft ("Tom9:3:7 :  " = 12)
    };
    const QString bad = "package.EmotionWindow_face_nothing_no_99";
    // The header's 12 characters and a paragraph break put the text at 13, so index 3 lands at 16.
    // Index 15 would be 28, but the sprite before it takes a place too: 29. Indexes past the end
    // or below zero go to the end, 13 + 4 = 17, and an unknown source takes no place at all.
    const Case cases[] = {
        { "one at 3", "abcd", { { smile(), 3 } }, { 16 } },
        { "two at 3", "abcd", { { smile(), 3 }, { smile(), 3 } }, { 16, 17 } },
        { "3 and 15", "abcdefghijklmnopq", { { smile(), 3 }, { smile(), 15 } }, { 16, 29 } },
        { "beyond the end", "abcd", { { smile(), 400 } }, { 17 } },
        { "negative", "abcd", { { smile(), -5 } }, { 17 } },
        { "unknown source", "abcd", { { bad, 1 }, { smile(), 3 } }, { 16 } },
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->setMessage(record("2", "Tom", bodyWith(c.text, c.sprites)));
        panel->setMessage(record(ownId, "Tom", bodyWith(c.text, c.sprites)));
        for (int side = 0; side < 2; ++side) {
            Parlevox* field = bubble(index + side)->rtf();
            ASSERT_TRUE(field);
            EXPECT_EQ(field->numSprites(), c.left.size());
            // The right-hand header is one character longer, so its positions are shifted by one.
            for (const int at : c.left)
                EXPECT_TRUE(field->isSpriteAt(at + side)) << at + side;
            // text() leaves the sprites out, so the typed text must come back whole wherever they
            // were put.
            EXPECT_EQ(field->text().replace(QChar::ParagraphSeparator, u'\n'),
                (side ? "Tom 9:3:7 :  \n" : "Tom9:3:7 :  \n") + c.text + "\n");
        }
        index += 2;
    }

    // Text that looks like an attribute is just text; a huge index counts as beyond.
    QString document = ChatBody::fromTypedText("index=\"5\"").toDocument();
    // Written into the document by hand, since this index is larger than a 64-bit integer can
    // hold.
    document.replace("<sprites/>",
        "<sprites><sprite src=\"" + smile() + "\" index=\"99999999999999999999999\"/></sprites>");
    const QString message = UriCode::encodeURI(document);
    panel->setMessage(record("2", "Tom", message));
    Parlevox* field = bubble(index)->rtf();
    ASSERT_TRUE(field);
    EXPECT_EQ(
        field->text().replace(QChar::ParagraphSeparator, u'\n'), "Tom9:3:7 :  \nindex=\"5\"\n");
    // 12 for the header, 1 for the paragraph break and 9 for the characters of index="5": the
    // sprite stands right behind the text.
    EXPECT_TRUE(field->isSpriteAt(12 + 1 + 9));
}

TEST_F(ChatModuleTest, BrokenRecordsShowTheAvatarAloneAndTheNextOneNormally)
{
    makePanel();
    const QJsonObject broken[] = {
        record("2", "Tom", "%E5%AE"),
        record("2", "Tom", UriCode::encodeURI("<rtf><htmlText>abc</rtf>")),
        record("2", "Tom", UriCode::encodeURI("<!DOCTYPE rtf [<!ENTITY a \"b\">]><rtf/>")),
        { { "action", "public_msg" }, { "userid", "2" }, { "username", "%ZZ" },
            { "message", bodyWith("x") } },
        { { "action", "public_msg" }, { "userid", QJsonArray { 1 } }, { "message", 5 } },
    };
    for (const QJsonObject& record : broken)
        panel->setMessage(record);
    panel->setMessage(record("2", "Tom", bodyWith("fine")));
    ASSERT_EQ(count(), int(std::size(broken)) + 1);
    for (int i = 0; i < int(std::size(broken)); ++i) {
        EXPECT_EQ(bubble(i)->rtf(), nullptr) << i;
        EXPECT_GT(bubble(i)->height(), 0);
    }
    EXPECT_EQ(shown(int(std::size(broken))), "Tom9:3:7 :  \nfine\n");
}

TEST_F(ChatModuleTest, HistoryStandsOldestFirstBelowEarlierLiveMessagesAndIsTakenOnce)
{
    const QJsonArray history { record("2", "A", bodyWith("A")), "not a record",
        record(ownId, "B", bodyWith("B")), record("2", "C", bodyWith("C")) };
    // A history nobody asked for is not taken.
    makePanel();
    panel->setMessage({ { "action", "chathistory" }, { "data", history } });
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(panel->pendingRecords(), 0);
    panel.reset();

    readyPanel();
    panel->setMessage(record("2", "Tom", bodyWith("live")));
    panel->setMessage({ { "action", "chathistory" }, { "data", history } });
    // A second answer to the one request is not taken either.
    panel->setMessage({ { "action", "chathistory" }, { "data", history } });
    // A loaded machine may spread the history over a few event loop turns.
    ASSERT_TRUE(waitUntil([&] { return panel->pendingRecords() == 0; }, 6000));
    ASSERT_EQ(count(), 4);
    QStringList order;
    for (int i = 0; i < count(); ++i)
        order << shown(i).section('\n', 1, 1);
    EXPECT_EQ(order, (QStringList { "live", "C", "B", "A" }));
    EXPECT_TRUE(qobject_cast<MessageRight*>(bubble(2)));
}

TEST_F(ChatModuleTest, ThePanelKeepsTheNewestBubblesWithinItsLimit)
{
    constexpr int limit = 40;
    Settings::chatBubbleLimit = limit;
    readyPanel();
    // A history longer than the limit: only its newest records are taken.
    QJsonArray history;
    for (int i = 0; i < 100; ++i)
        history.append(record("2", "Tom", bodyWith("h" + QString::number(i))));
    panel->setMessage({ { "action", "chathistory" }, { "data", history } });
    ASSERT_TRUE(waitUntil([&] { return panel->pendingRecords() == 0; }, 20000));
    ASSERT_EQ(count(), limit);
    EXPECT_EQ(shown(0).section('\n', 1, 1), "h39");
    EXPECT_EQ(shown(limit - 1).section('\n', 1, 1), "h0");

    // Scrolled to a row in the middle, the reader keeps seeing it as older rows leave.
    MessageList* list = panel->msggroup();
    ASSERT_TRUE(waitUntil([&] { return list->height() == list->contentHeight(); }));
    QScrollBar* bar = panel->msggroupscroller()->verticalScrollBar();
    ChatBubble* watched = bubble(30);
    bar->setValue(watched->y());
    ASSERT_TRUE(waitUntil([&] { return watched->parentWidget() == list; }));
    const int shownAt = watched->mapTo(panel->msggroupscroller()->viewport(), QPoint()).y();

    // Live records push the oldest out, one by one or in a flood.
    for (int i = 0; i < 15; ++i)
        panel->setMessage(record("2", "Tom", bodyWith("live" + QString::number(i))));
    ASSERT_TRUE(waitUntil([&] { return panel->pendingRecords() == 0; }, 20000));
    ASSERT_EQ(list->count(), limit);
    EXPECT_EQ(shown(0).section('\n', 1, 1), "h24");
    EXPECT_EQ(shown(limit - 1).section('\n', 1, 1), "live14");
    EXPECT_EQ(bubble(15), watched);
    EXPECT_EQ(list->contentHeight(), [&] {
        int sum = 0;
        for (int i = 0; i < list->count(); ++i)
            sum += bubble(i)->height();
        return sum;
    }());
    ASSERT_TRUE(waitUntil([&] { return watched->parentWidget() == list; }));
    EXPECT_EQ(watched->mapTo(panel->msggroupscroller()->viewport(), QPoint()).y(), shownAt);

    for (int i = 0; i < 3 * limit; ++i)
        panel->setMessage(record("2", "Tom", bodyWith("flood" + QString::number(i))));
    ASSERT_TRUE(waitUntil([&] { return panel->pendingRecords() == 0; }, 20000));
    ASSERT_EQ(list->count(), limit);
    EXPECT_EQ(shown(0).section('\n', 1, 1), "flood" + QString::number(2 * limit));
    EXPECT_EQ(shown(limit - 1).section('\n', 1, 1), "flood" + QString::number(3 * limit - 1));
}

TEST_F(ChatModuleTest, ABurstScrollsOnceAndShortContentDoesNotScroll)
{
    readyPanel();
    panel->setMessage(record("2", "Tom", bodyWith("one")));
    EXPECT_FALSE(panel->isScrollPending());

    QScrollBar* bar = panel->msggroupscroller()->verticalScrollBar();
    for (int i = 0; i < 20; ++i)
        panel->setMessage(record("2", "Tom", bodyWith(QString::number(i))));
    settle();
    ASSERT_TRUE(waitUntil([&] { return !panel->isScrollPending(); }));
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));

    // No second scroll follows the burst.
    bar->setValue(0);
    runEventLoop(300);
    EXPECT_EQ(bar->value(), 0);

    // A history answer scrolls once, a second after its bubbles.
    QJsonArray history;
    for (int i = 0; i < 5; ++i)
        history.append(record("2", "Tom", bodyWith(QString::number(i))));
    panel->setMessage({ { "action", "chathistory" }, { "data", history } });
    EXPECT_FALSE(panel->isScrollPending());
    runEventLoop(600);
    EXPECT_EQ(bar->value(), 0);
    ASSERT_TRUE(waitUntil([&] { return bar->value() == bar->maximum(); }, 3000));
}

TEST_F(ChatModuleTest, LargeInputNeverStallsTheEventThread)
{
    readyPanel();
    // The longest gap between two turns of the event loop while the records go in.
    QElapsedTimer sinceLastTurn;
    qint64 longestGap = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout,
        [&] { longestGap = std::max(longestGap, sinceLastTurn.restart()); });
    const auto startMeasuring = [&] {
        longestGap = 0;
        sinceLastTurn.start();
        turns.start();
    };

    QJsonArray history;
    for (int i = 0; i < 2000; ++i)
        history.append(record("2", "Tom", bodyWith(QString::number(i))));
    startMeasuring();
    panel->setMessage({ { "action", "chathistory" }, { "data", history } });
    // Added a few milliseconds at a time; a live record waits behind the history.
    EXPECT_GT(panel->pendingRecords(), 0);
    panel->setMessage(record("2", "Tom", bodyWith("after")));
    ASSERT_TRUE(waitUntil([&] { return panel->pendingRecords() == 0; }, 120000));
    ASSERT_EQ(count(), 2001);
    EXPECT_EQ(shown(0).section('\n', 1, 1), "1999");
    EXPECT_EQ(shown(2000).section('\n', 1, 1), "after");
    // Adding 2,000 bubbles at once takes seconds under the sanitizers; a turn of the
    // loop holds a slice. The bound leaves room for a loaded machine.
    EXPECT_LT(longestGap, 1000);

    // A flood of live records, handed over faster than they can be added.
    startMeasuring();
    for (int i = 0; i < 2000; ++i)
        panel->setMessage(record("2", "Tom", bodyWith("live" + QString::number(i))));
    EXPECT_GT(panel->pendingRecords(), 0);
    ASSERT_TRUE(waitUntil([&] { return panel->pendingRecords() == 0; }, 120000));
    EXPECT_EQ(shown(4000).section('\n', 1, 1), "live1999");
    EXPECT_LT(longestGap, 1000);
}

TEST_F(ChatModuleTest, OversizedPartsOfARecordAreCutToWhatABubbleCanLayOutInAFrame)
{
    makePanel();
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString ellipsis(QChar(0x2026));
    const int name = BubbleText::kMaxNameLength;
    QStringList paragraphs;
    for (int i = 0; i < 5000; ++i)
        paragraphs << "p" + QString::number(i);
    const struct {
        const char* what;
        QJsonObject record;
        QString header; // as shown
        QString firstLine; // of the message, as shown; empty: not looked at
        int maxLength; // of the message as shown
        int maxLines; // of the message as shown
    } cases[] = {
        { "a name of 100,000 characters", record("2", QString(100000, u'名'), bodyWith("x")),
            QString(name - 1, u'名') + ellipsis + "9:3:7 :  ", "x", 1, 1 },
        { "a name cut inside a surrogate pair",
            record("2", QString(name - 2, u'a') + face + "tail", bodyWith("x")),
            QString(name - 2, u'a') + ellipsis + "9:3:7 :  ", "x", 1, 1 },
        { "a date of a million characters",
            record("2", "Tom", bodyWith("x"), "2018-1-5 " + QString(1000000, u'9')),
            "Tom" + QString(BubbleText::kMaxTimeLength, u'9') + " :  ", "x", 1, 1 },
        { "a date whose time ends inside a surrogate pair",
            record("2", "Tom", bodyWith("x"),
                "2018-1-5 " + QString(BubbleText::kMaxTimeLength - 1, u'9') + face),
            "Tom" + QString(BubbleText::kMaxTimeLength - 1, u'9') + " :  ", "x", 1, 1 },
        { "Chinese text up to the body's bound",
            record("2", "Tom", bodyWith(QString(Settings::chatBodyLimit.get() / 9 - 100, u'明'))),
            "Tom9:3:7 :  ", {}, LayoutLimit::kMaxLength, 1 },
        { "5,000 paragraphs", record("2", "Tom", bodyWith(paragraphs.join('\n'))),
            "Tom9:3:7 :  ", "p0", LayoutLimit::kMaxLength, LayoutLimit::kMaxBreaks + 1 },
    };
    // A body beyond its bound is not read at all: the bubble shows its avatar alone.
    panel->setMessage(record("2", "Tom", bodyWith(QString(1 << 20, u'明'))));
    EXPECT_EQ(bubble(0)->rtf(), nullptr);
    int index = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel->setMessage(c.record);
        ASSERT_TRUE(waitUntil([&] { return panel->pendingRecords() == 0; }, 60000));
        const QString text = shown(index++);
        EXPECT_EQ(text.section('\n', 0, 0), c.header);
        const QString message = text.section('\n', 1).chopped(1);
        if (!c.firstLine.isEmpty()) {
            EXPECT_EQ(message.section('\n', 0, 0), c.firstLine);
        }
        EXPECT_LE(message.size(), c.maxLength);
        EXPECT_LE(message.count('\n') + 1, c.maxLines);
    }
}

TEST_F(ChatModuleTest, RowsOutOfSightTakeTheHeightTheirFieldWouldHave)
{
    makePanel();
    // Typed text cannot carry font sizes, as its markup would be escaped, so this wraps raw markup
    // in the message format.
    auto document = [](const QString& htmlText) {
        return UriCode::encodeURI(
            "<rtf><htmlText>" + htmlText.toHtmlEscaped() + "</htmlText><sprites/></rtf>");
    };
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << "word" + QString::number(i);
    // Covers what can change a height: wrapping at blanks, wrapping where there are none, sprites
    // that take up room, lines of mixed font size, and no text at all.
    const QString messages[] = {
        bodyWith("abc"),
        bodyWith(words.join(' ')),
        bodyWith(QString(150, u'明')),
        bodyWith("a sprite at the start, one inside and one beyond the end",
            { { smile(), 0 }, { smile(), 9 }, { smile(), 400 } }),
        document("<P><FONT SIZE=\"30\">big</FONT></P><P>small</P><P><FONT SIZE=\"20\">mid "
                 "mid mid mid mid mid mid mid mid mid mid mid</FONT></P>"),
        bodyWith(""),
    };
    // The cases stand between fillers, below the first screen and above the last.
    auto fill = [&] {
        // Thirty rows are more than a screen holds, so the rows between the two fills are out of
        // sight at the top and at the bottom of the list.
        for (int i = 0; i < 30; ++i)
            panel->setMessage(record("2", "Tom", bodyWith("filler")));
    };
    fill();
    for (const QString& message : messages) {
        panel->setMessage(record("2", "Tom", message));
        panel->setMessage(record(ownId, "Tom", message));
    }
    fill();
    MessageList* list = panel->msggroup();
    // Heights settle after the records are in. Comparing sooner could read a row that is not
    // measured yet.
    ASSERT_TRUE(waitUntil(
        [&] { return panel->pendingRecords() == 0 && list->height() == list->contentHeight(); }));

    // Six messages on two sides give rows 30 to 41, even ones on the left and odd ones on the
    // right.
    for (int i = 30; i < 30 + 2 * int(std::size(messages)); ++i) {
        SCOPED_TRACE(i);
        ChatBubble* row = bubble(i);
        // A row out of sight is not a child of the list. If it were, it could already have a field
        // and its height would prove nothing.
        ASSERT_NE(row->parentWidget(), list);
        // Read before rtf() is called below, which makes the field; after that the measured height
        // could no longer be told from the laid-out one.
        const int measured = row->height();
        // The same record in a bubble of its own, which lays its text out in its own field.
        std::unique_ptr<ChatBubble> alone;
        if (qobject_cast<MessageRight*>(row))
            alone = std::make_unique<MessageRight>(row->data(), nullptr);
        else
            alone = std::make_unique<MessageLeft>(row->data(), nullptr);
        // Wrapping depends on the width, so the width must be the list's before the text is laid
        // out.
        alone->resize(list->width(), alone->height());
        alone->addParlevox();
        EXPECT_EQ(measured, alone->height());
        // Asked for, the field is made and shows the same text at the same height.
        ASSERT_TRUE(row->rtf());
        EXPECT_EQ(row->rtf()->content(), alone->rtf()->content());
        EXPECT_EQ(row->rtf()->numSprites(), alone->rtf()->numSprites());
        // Making the field must not change the row's height, or the rows below would jump while
        // the user scrolls.
        EXPECT_EQ(row->height(), measured);
    }

    // Rows in sight hold their fields; scrolled out of sight they let them go, and back
    // in sight they make them again at once, with no rebuild to follow.
    QScrollBar* bar = panel->msggroupscroller()->verticalScrollBar();
    bar->setValue(0);
    ASSERT_TRUE(waitUntil([&] { return bubble(0)->parentWidget() == list; }));
    // A guarded pointer, so the check below can see the field being destroyed without touching it.
    const QPointer<Parlevox> first = bubble(0)->rtf();
    ASSERT_TRUE(first);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return bubble(0)->parentWidget() != list; }));
    EXPECT_FALSE(first);
    const int last = list->count() - 1;
    EXPECT_EQ(bubble(last)->parentWidget(), list);
    EXPECT_EQ(shown(last), "Tom9:3:7 :  \nfiller\n");
    // A row measured on the shelf comes into sight for the first time.
    ChatBubble* middle = bubble(31);
    // Row 31 is the "abc" message on the right-hand side.
    bar->setValue(middle->y());
    ASSERT_TRUE(waitUntil([&] { return middle->parentWidget() == list; }));
    EXPECT_FALSE(middle->isRebuildPending());
    EXPECT_EQ(shown(31), "Tom 9:3:7 :  \nabc\n");
}

TEST_F(ChatModuleTest, RebuildsOnceAfterABurstOfResizes)
{
    makePanel();
    panel->setMessage(record("2", "Tom", bodyWith("abc")));

    ASSERT_TRUE(waitUntil([&] { return !bubble(0)->isRebuildPending(); }, 3000));
    const int builds = bubble(0)->buildCount();
    for (int i = 0; i < 10; ++i) {
        panel->resize(420 - 10 * i, 600);
        runEventLoop(20);
    }
    EXPECT_TRUE(bubble(0)->isRebuildPending());
    ASSERT_TRUE(waitUntil([&] { return !bubble(0)->isRebuildPending(); }, 3000));
    runEventLoop(100);
    EXPECT_EQ(bubble(0)->buildCount(), builds + 1);
    EXPECT_EQ(shown(0), "Tom9:3:7 :  \nabc\n");
    panel.reset();
}

TEST_F(ChatModuleTest, TheInputAreaFollowsAPanelShownAfterItsFieldWasMade)
{
    // The shell shows the roster first, so the chat panel is hidden in its column when
    // its field is made.
    QWidget column;
    // The column sets the panel's width, 264, through the layout, so the panel gets it only once
    // it is shown.
    column.setFixedSize(264, 500);
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    panel = std::make_unique<ChatModule>(&column);
    layout->addWidget(panel.get());
    panel->hide();
    column.show();
    ASSERT_TRUE(waitUntil([this] { return panel->inputrtf() != nullptr; }, 6000));
    panel->show();
    QWidget* inputgroup = panel->inputtextarea()->parentWidget();
    ASSERT_TRUE(waitUntil([&] { return panel->width() == 264; }, 3000));
    // The input area must take the width the panel has now, less the switch bar, and not the one
    // it had when the field was made.
    EXPECT_EQ(inputgroup->width(), 264 - panel->switchbar()->width());
    // Mapped to the column because the button's geometry is relative to the input area. Its right
    // edge must not be cut off.
    EXPECT_LE(inputgroup->mapTo(&column, panel->sendbtn()->geometry().bottomRight()).x(), 264);
    // Released before the column, which is its parent and would delete it as well.
    panel.reset();
}

} // namespace
