// The video tab, the classroom video area and the shared-screen tab inside a classroom
// on loopback: the signalling server drives them, a counting server stands in for the
// streaming server, and the meeting server answers over HTTP.
#include "components/Module/TabNavigator.h"
#include "components/Player/Player.h"
#include "components/Video/VideoModule.h"
#include "components/Video/VideoTile.h"
#include "model/App.h"
#include "model/ObservableList.h"
#include "model/User.h"
#include "views/MainView.h"
#include "views/ShareScreenView.h"
#include "views/VideoView.h"

#include "support/ClassroomHarness.h"
#include "support/ConnectionCounter.h"
#include "support/SyntheticDevices.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

const QString ownId = "1700000000001";

QString users(const QList<QJsonObject>& records)
{
    QJsonArray array;
    for (const QJsonObject& record : records)
        array.append(record);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

class ClassroomVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        meeting.route("/api/", [this](const QHttpServerRequest&) {
            ++asked;
            return QHttpServerResponse("text/plain", answer);
        });
        const quint16 port = meeting.listen(QHostAddress::LocalHost);
        room = std::make_unique<ClassroomHarness>();
        App::httpservice = QStringLiteral("http://127.0.0.1:%1/api/?").arg(port);
        App::rtmp = streaming.rtmpAddress();
        User::id = ownId;
        shell = room->enter();
        ASSERT_TRUE(shell);
    }
    void TearDown() override { room.reset(); }

    QJsonObject student(const QString& id, const QString& devices = "off")
    {
        QJsonObject record = ClassroomHarness::userRecord(id, "学生" + id);
        record["role"] = "1";
        record["video"] = devices;
        record["mic"] = devices;
        return record;
    }

    VideoView* videoView() const
    {
        return qobject_cast<VideoView*>(shell->tabNavigator()->activeView(0));
    }

    SyntheticDevices synthetic;
    ConnectionCounter streaming;
    QHttpServer meeting;
    QByteArray answer;
    int asked = 0;
    std::unique_ptr<ClassroomHarness> room;
    MainView* shell = nullptr;
};

} // namespace

TEST_F(ClassroomVideoTest, AGrantedStudentPlaysInTheAreaAndTheTabAndIsHeardOnce)
{
    VideoModule* area = shell->videomodule();
    room->serverSendsUsers({ ClassroomHarness::userRecord("2", "王老师"), student("3") });
    ASSERT_TRUE(waitUntil([] { return App::userlist().size() == 2; }));
    // The video tab refills the list two seconds after its first activation.
    ASSERT_TRUE(waitUntil(
        [&] { return videoView() && videoView()->isLoaded() && !videoView()->isRefillPending(); },
        10000));

    room->serverSends({ { "action", "changeuserfields" }, { "id", "3" }, { "keys", "video,mic" },
        { "values", "on,on" } });
    ASSERT_TRUE(waitUntil([&] { return area->realvideos().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return videoView()->realvideos().size() == 1; }));
    // The shell takes the height the area asks for.
    const int w = area->width();
    EXPECT_EQ(area->height(), int(int(w * 9.0 / 16 * 148 / 293) + w * 9.0 / 16));
    VideoTile* tabTile = videoView()->realvideos()[0];
    EXPECT_EQ(area->realvideos()[0]->player()->volume(), 100);
    EXPECT_EQ(tabTile->player()->volume(), 0);
    // One play connection per tile.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 2; }));

    // Leaving with the devices on takes both tiles and their connections.
    QJsonObject leaving = student("3", "on");
    room->serverSends({ { "action", "exit" }, { "users", users({ leaving }) } });
    ASSERT_TRUE(waitUntil([&] { return area->realvideos().isEmpty(); }));
    EXPECT_TRUE(videoView()->realvideos().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 0; }));
}

TEST_F(ClassroomVideoTest, LeavingTheClassroomLeavesNoPlayConnection)
{
    room->serverSendsUsers({ student("3", "on"), student("4", "on") });
    ASSERT_TRUE(waitUntil([&] { return shell->videomodule()->realvideos().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return streaming.open() >= 2; }));
    room->navigator.popAll();
    // The area's tiles end with the emptied list, at once.
    EXPECT_TRUE(shell->videomodule()->realvideos().isEmpty());
    // The rest goes with the shell on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 0; }));
}

TEST_F(ClassroomVideoTest, TheServersAnswerAndTheDelayedHandOverLeaveOneBox)
{
    // The sharer is listed as sharing when the tab is first shown, so the tab asks the
    // meeting server, and the dispatcher hands the broadcast over a second later.
    room->serverSendsUsers({ ClassroomHarness::userRecord("2", "王老师") });
    ASSERT_TRUE(waitUntil([] { return App::userlist().size() == 1; }));
    App::userlist().at(0)->set("sharescreen", "on");
    answer
        = R"({"body":"{\"action\":\"broadcast\",\"type\":\"sharescreen\",\"status\":\"on\",\"streamname\":\"s\",\"id\":\"2\",\"width\":320,\"height\":240}"})";
    room->serverSends({ { "action", "broadcast" }, { "type", "sharescreen" }, { "id", "2" },
        { "status", "on" }, { "streamname", "s" }, { "width", "640px" }, { "height", 480 } });
    ASSERT_TRUE(waitUntil([&] { return shell->tabNavigator()->selectedIndex() == 2; }));
    auto* view = qobject_cast<ShareScreenView*>(shell->tabNavigator()->activeView(2));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitUntil([&] {
        return view->publishercontainer() && view->publishercontainer()->size() == QSize(320, 240);
    }));
    ASSERT_TRUE(
        waitUntil([&] { return view->publishercontainer()->size() == QSize(640, 480); }, 3000));
    runEventLoop(300);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(view->group()->findChildren<Player*>().size(), 1);
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 1; }));

    // The end of the share takes the box away and brings the second tab forward.
    room->serverSends({ { "action", "broadcast" }, { "type", "sharescreen" }, { "id", "2" },
        { "status", "off" } });
    ASSERT_TRUE(waitUntil([&] { return shell->tabNavigator()->selectedIndex() == 1; }));
    EXPECT_EQ(view->publishercontainer(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 0; }));
}
