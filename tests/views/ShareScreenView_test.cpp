#include "components/Player/Player.h"
#include "model/App.h"
#include "model/ObservableList.h"
#include "model/User.h"
#include "platform/ViewNavigator.h"
#include "views/ShareScreenView.h"

#include "support/ConnectionCounter.h"
#include "support/ScriptedHttpServer.h"
#include "support/SyntheticDevices.h"
#include "support/Wait.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// Width and height are JSON values so that a test can send numbers, text or null. The id "u2"
// differs from the "me" of SetUp, which makes this somebody else's share.
QJsonObject share(
    const QString& status, const QJsonValue& width = 800, const QJsonValue& height = 600)
{
    return { { "action", "broadcast" }, { "type", "sharescreen" }, { "status", status },
        { "streamname", "screen-1" }, { "id", "u2" }, { "width", width }, { "height", height } };
}

class ShareScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App::rtmp = streaming.rtmpAddress();
        User::id = QStringLiteral("me");
        // The handler reads `answer` when a request arrives, so a test can still set it after
        // SetUp.
        server.route("/api/", [this](const QHttpServerRequest&) {
            ++asked;
            return QHttpServerResponse("text/plain", answer);
        });
        // Without a port argument the system picks a free one, so the address can only be put
        // together after listen() has returned.
        const quint16 port = server.listen(QHostAddress::LocalHost);
        App::httpservice = QStringLiteral("http://127.0.0.1:%1/api/?").arg(port);
        navigator.resize(1280, 720);
        navigator.show();
    }

    // Waits for the navigator to give the view its full 1280 x 720, since the expected box
    // positions are computed from that size.
    ShareScreenView* open()
    {
        navigator.push([] { return new ShareScreenView; });
        auto* view = qobject_cast<ShareScreenView*>(navigator.activeView());
        waitUntil([&] { return view->size() == QSize(1280, 720); });
        return view;
    }

    // Members are destroyed in reverse order: the navigator goes first with its views and players,
    // while the servers they talk to still exist.
    SyntheticDevices synthetic;
    ConnectionCounter streaming;
    QHttpServer server;
    QByteArray answer;
    int asked = 0;
    ViewNavigator navigator;
};

} // namespace

TEST_F(ShareScreenViewTest, OnShowsOneBoxAtThePicturesOwnSizeCentredAndOffTakesItAway)
{
    ShareScreenView* view = open();
    EXPECT_TRUE(view->notice()->isVisibleTo(view));
    struct Case {
        QJsonValue width;
        QJsonValue height;
        QSize box;
        QPoint at;
    };
    // The box is centred: (1280 - 800) / 2 = 240 and (720 - 600) / 2 = 60. A picture larger than
    // the view starts at 0 instead of a negative position. "1000px" counts as 1000, giving x =
    // 140, while null and "bad" fall back to the view's own size. Sizes are held between 1 and
    // 8192: -3 becomes 1 with x = 1279 / 2 = 639, and 1e12 becomes 8192 with y = 0.
    for (const Case& c : { Case { 800, 600, { 800, 600 }, { 240, 60 } },
             Case { 1920, 1080, { 1920, 1080 }, { 0, 0 } },
             Case { "1000px", "300", { 1000, 300 }, { 140, 210 } },
             Case { QJsonValue(), "bad", { 1280, 720 }, { 0, 0 } },
             Case { -3, 1e12, { 1, 8192 }, { 639, 0 } } }) {
        view->setMessage(share("on", c.width, c.height));
        QWidget* box = view->publishercontainer();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->size(), c.box);
        EXPECT_EQ(box->pos(), c.at);
        EXPECT_EQ(view->player()->boxSize(), c.box);
        EXPECT_FALSE(view->notice()->isVisibleTo(view));
        // Each further "on" replaces the player before it instead of adding a second one.
        EXPECT_EQ(view->group()->findChildren<Player*>().size(), 1);
    }
    // Five shares were started in a row; the connections of the four replaced players have to
    // close.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 1; }));
    EXPECT_EQ(view->player()->config()->text("streamid"), "screen-1");
    EXPECT_EQ(view->player()->volume(), 100);

    // The box follows the view's size.
    navigator.resize(1600, 900);
    ASSERT_TRUE(waitUntil([&] { return view->width() == 1600; }));
    // Sends 800 x 600 again, because the last case left a box of 1 x 8192. In the larger view it
    // stands at (1600 - 800) / 2 = 400 and (900 - 600) / 2 = 150.
    view->setMessage(share("on"));
    EXPECT_EQ(view->publishercontainer()->pos(), QPoint(400, 150));
    navigator.resize(1280, 720);
    // No message is sent after this resize, so the view itself has to move the box back.
    ASSERT_TRUE(waitUntil([&] { return view->publishercontainer()->pos() == QPoint(240, 60); }));

    // Only "on" and "off" change anything; another status or an empty one leaves the box standing.
    for (const char* status : { "paused", "" }) {
        view->setMessage(share(status));
        EXPECT_TRUE(view->publishercontainer()) << status;
    }
    view->setMessage(share("off"));
    EXPECT_EQ(view->publishercontainer(), nullptr);
    EXPECT_TRUE(view->notice()->isVisibleTo(view));
    // A repeated "off" finds no box to remove and must be accepted.
    view->setMessage(share("off"));
    EXPECT_TRUE(view->group()->findChildren<Player*>().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 0; }));
}

TEST_F(ShareScreenViewTest, MessagesWithWrongFieldsNeitherCrashNorShowAnything)
{
    ShareScreenView* view = open();
    // Each message misses in one way: no action, no status, a different action, a number as
    // action, or `true` where the text "on" is expected.
    for (const QJsonObject& message : { QJsonObject {}, QJsonObject { { "action", "broadcast" } },
             QJsonObject { { "action", "sawclosed" }, { "status", "on" } },
             QJsonObject { { "action", "showselectareawindow" }, { "status", "on" } },
             QJsonObject { { "action", 5 }, { "status", "on" } },
             QJsonObject { { "action", "broadcast" }, { "status", true } } }) {
        view->setMessage(message);
        EXPECT_EQ(view->publishercontainer(), nullptr);
    }
    // No stream name, no id: a box all the same, and no crash.
    view->setMessage({ { "action", "broadcast" }, { "status", "on" }, { "width", QJsonArray {} } });
    EXPECT_TRUE(view->publishercontainer());
}

TEST_F(ShareScreenViewTest, AShareOfOurOwnIdPlaysTheStreamAndNeverOpensTheCamera)
{
    ShareScreenView* view = open();
    // Id and stream name both equal User::id, the case in which a player could choose the local
    // preview. The open connection shows that the stream is played instead.
    QJsonObject own = share("on");
    own["id"] = "me";
    own["streamname"] = "me";
    view->setMessage(own);
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 1; }));
    EXPECT_NE(view->player()->state(), Player::State::LocalPreview);
}

TEST_F(ShareScreenViewTest, FirstShowingAsksTheMeetingServerOnlyWhileSomeoneShares)
{
    // The value of "body" is itself JSON written as text, hence the escaped quotes: it is parsed
    // once for the reply and once more for the message.
    answer
        = R"({"body":"{\"action\":\"broadcast\",\"status\":\"on\",\"streamname\":\"s\",\"id\":\"u2\",\"width\":640,\"height\":360}"})";
    // The first user has no `sharescreen` field and the second has it "on"; one sharing user is
    // enough for the request.
    App::userlist().append(std::make_shared<Record>(QJsonObject { { "id", "u1" } }));
    App::userlist().append(
        std::make_shared<Record>(QJsonObject { { "id", "u2" }, { "sharescreen", "on" } }));
    ShareScreenView* view = open();
    ASSERT_TRUE(waitUntil([&] { return view->publishercontainer() != nullptr; }));
    EXPECT_EQ(asked, 1);
    // Centred like a box from a broadcast: (1280 - 640) / 2 = 320 and (720 - 360) / 2 = 180.
    EXPECT_EQ(view->publishercontainer()->geometry(), QRect(320, 180, 640, 360));
    // Activations and deactivations leave their lines in the log.
    navigator.push([] { return new View; });
    navigator.pop();
    const auto* log = view->findChild<QPlainTextEdit*>("log");
    ASSERT_TRUE(log);
    // Three lines: the first activation, the deactivation by push and the activation by pop.
    EXPECT_EQ(log->toPlainText().split('\n').size(), 3);
    // Leaves time for a second request to arrive; coming back to the view must not ask again.
    runEventLoop(200);
    EXPECT_EQ(asked, 1);
}

TEST_F(ShareScreenViewTest, NoRequestWhileNobodyShares)
{
    // "off" and a missing field both mean that the user is not sharing.
    App::userlist().append(
        std::make_shared<Record>(QJsonObject { { "id", "u1" }, { "sharescreen", "off" } }));
    App::userlist().append(std::make_shared<Record>(QJsonObject { { "id", "u2" } }));
    ShareScreenView* view = open();
    // That nothing happens cannot be awaited as a condition, so the loop runs for a fixed time.
    runEventLoop(300);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(view->publishercontainer(), nullptr);
}

// The server's answer to the first showing is older than an "off" heard while it was on
// its way: the share stays ended.
TEST_F(ShareScreenViewTest, AnAnswerOlderThanABroadcastIsDropped)
{
    ScriptedHttpServer slow;
    ASSERT_TRUE(slow.listenLocal());
    slow.answer("/api/",
        R"({"body":"{\"action\":\"broadcast\",\"status\":\"on\",\"streamname\":\"s\",\"id\":\"u2\",\"width\":640,\"height\":360}"})",
        300);
    App::httpservice = slow.base() + "/api/?";
    App::userlist().append(
        std::make_shared<Record>(QJsonObject { { "id", "u2" }, { "sharescreen", "on" } }));
    ShareScreenView* view = open();
    ASSERT_TRUE(waitUntil([&] { return slow.requests.size() == 1; }));
    view->setMessage(share("off"));
    // Long enough for the held answer to arrive and be read; nothing may come of it.
    runEventLoop(1000);
    EXPECT_EQ(view->publishercontainer(), nullptr);
    EXPECT_TRUE(view->notice()->isVisible());
    EXPECT_EQ(streaming.open(), 0);
}
