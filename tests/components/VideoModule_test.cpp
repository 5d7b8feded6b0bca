/*
 * Drives the classroom's video area through the shared user and video lists and checks the tiles,
 * the strip geometry and the heights it asks for. Entries added to App::uservideos() become either
 * the one teacher tile or student tiles in the strip, depending on their role. The area reports
 * its wanted height through a callback, which the fixture collects in order. A counting stream
 * server shows how many players are connected, so leaked or doubled players are noticed. The last
 * test follows a tap from a tile to its pop-up window.
 */
#include "classroom/AudibleTiles.h"
#include "components/Video/PopUpVideo.h"
#include "components/Video/VideoModule.h"
#include "components/Video/VideoTile.h"
#include "model/App.h"
#include "model/ObservableList.h"
#include "model/User.h"

#include "support/ConnectionCounter.h"
#include "support/SyntheticDevices.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {

// In these tests roles 1 and 2 land in the student strip, while 3, 4 and 5 take the teacher's
// place. Camera and microphone start switched on.
RecordPtr user(const QString& id, const QString& role)
{
    return std::make_shared<Record>(QJsonObject { { "id", id }, { "username", "name-" + id },
        { "role", role }, { "video", "on" }, { "mic", "on" } });
}

class VideoModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Players connect to the counting server through this address, so it has to be set before
        // a tile is made. The own id decides which tile is treated as the local user's.
        App::rtmp = streaming.rtmpAddress();
        User::id = QStringLiteral("me");
        host.resize(600, 800);
        area.callback = [this](const QJsonObject& command) {
            EXPECT_EQ(command.value("action"), "setVideoHeight");
            heights.append(command.value("height").toDouble());
        };
        area.resize(600, 400);
    }

    void add(const RecordPtr& entry)
    {
        App::userlist().append(entry);
        App::uservideos().append(entry);
    }

    QStringList students() const
    {
        QStringList ids;
        for (VideoTile* tile : area.realvideos())
            ids << tile->id();
        return ids;
    }

    // An empty string stands for no teacher tile, which lets the tests compare ids without a null
    // check.
    QString teacher() const { return area.teacherTile() ? area.teacherTile()->id() : QString(); }

    SyntheticDevices synthetic;
    ConnectionCounter streaming;
    AudibleTiles audible;
    QWidget host;
    // Built from audible and host, so it must be declared after them. Members are destroyed in
    // reverse order, which also removes the area from host before host would delete it as a child.
    VideoModule area { audible, &host };
    QList<double> heights;
};

} // namespace

TEST_F(VideoModuleTest, FirstShowingRefillsTheListAndAsksForItsHeightTwoSecondsLater)
{
    App::userlist().append(user("t", "4"));
    App::userlist().append(user("quiet", "1"));
    App::userlist().at(1)->set("video", "off");
    App::userlist().at(1)->set("mic", "off");
    App::uservideos().append(App::userlist().at(0));
    QElapsedTimer clock;
    clock.start();
    host.show();
    EXPECT_EQ(teacher(), "t");
    // The teacher was listed before the showing and the refill finds it again, yet it counts once.
    // The user with camera and microphone off is left out.
    EXPECT_EQ(App::uservideos().size(), 1);
    EXPECT_FALSE(area.stuvideos()->isVisibleTo(&area));
    EXPECT_FALSE(area.showhidebtn()->isVisibleTo(&area));
    // The teacher picture is 16:9 across the width: 600 * 9 / 16 = 337.5, reported as 337.
    EXPECT_EQ(heights, QList<double> { 337 });
    ASSERT_TRUE(waitUntil([&] { return heights.size() == 2; }, 4000));
    // Slightly under two seconds, to leave room for a timer that fires a little early.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_EQ(heights.last(), 337);
    EXPECT_TRUE(audible.isPlayedByArea("t"));
}

TEST_F(VideoModuleTest, TheStripAndItsHeightFollowTheStudentsListed)
{
    host.show();
    add(user("s1", "1"));
    // The teacher's 337 plus the strip's 170.
    EXPECT_EQ(heights.last(), 507);
    ASSERT_EQ(students(), QStringList { "s1" });
    // The first student tile is as high as the strip, never zero.
    EXPECT_EQ(area.realvideos()[0]->size(), QSize(300, 170));
    EXPECT_EQ(area.realvideos()[0]->player()->boxSize(), QSize(300, 170));
    EXPECT_TRUE(area.stuvideos()->isVisibleTo(&area));
    EXPECT_EQ(area.stuvideos()->geometry(), QRect(0, 337, 600, 170));
    EXPECT_TRUE(area.hidebtn()->isVisibleTo(&area));
    EXPECT_FALSE(area.showbtn()->isVisibleTo(&area));
    // The button's lower edge ends 5 above the strip, which starts at 337.
    EXPECT_EQ(area.showhidebtn()->y(), 337 - area.showhidebtn()->height() - 5);

    area.hidebtn()->click();
    // The buttons report unrounded heights, unlike a list change: 337.5 here against 337 above.
    EXPECT_DOUBLE_EQ(heights.last(), 337.5);
    EXPECT_TRUE(area.showbtn()->isVisibleTo(&area));
    EXPECT_TRUE(area.stuvideos()->isVisibleTo(&area));
    area.showbtn()->click();
    // 507.977 less 337.5 leaves 170.477 for the strip, about 0.2841 of the width of 600. At width
    // 200 the same share gives 56.826, and with 112.5 for the teacher that makes the 169.326
    // expected below.
    EXPECT_NEAR(heights.last(), 507.977, 0.001);

    // Hidden by the user, the strip shows again at the next change of the list.
    area.hidebtn()->click();
    add(user("s2", "2"));
    EXPECT_EQ(heights.last(), 507);
    EXPECT_TRUE(area.hidebtn()->isVisibleTo(&area));
    EXPECT_EQ(students(), (QStringList { "s1", "s2" }));
    EXPECT_EQ(area.realvideos()[1]->geometry(), QRect(300, 0, 300, 170));

    App::uservideos().removeId("s1");
    App::uservideos().removeId("s2");
    EXPECT_EQ(heights.last(), 337);
    EXPECT_FALSE(area.stuvideos()->isVisibleTo(&area));
    EXPECT_FALSE(area.showhidebtn()->isVisibleTo(&area));

    area.resize(200, 400);
    add(user("s3", "1"));
    // Whole numbers again: 112 for the teacher and 56 for the strip.
    EXPECT_EQ(heights.last(), 168);
    area.showbtn()->click();
    EXPECT_NEAR(heights.last(), 169.326, 0.001);
    EXPECT_EQ(area.realvideos()[0]->size(), QSize(100, 56));
}

TEST_F(VideoModuleTest, TheTeacherAddedLastIsShownAndItsRemovalLeavesTheAreaEmpty)
{
    host.show();
    add(user("t1", "3"));
    add(user("t2", "5"));
    EXPECT_EQ(teacher(), "t2");
    EXPECT_EQ(area.teacherTile()->size(), QSize(600, 337));
    EXPECT_TRUE(students().isEmpty());
    EXPECT_EQ(heights.last(), 337);
    // t1 is listed but not shown, so removing it must not disturb the tile of t2.
    App::uservideos().removeId("t1");
    EXPECT_EQ(teacher(), "t2");
    App::uservideos().removeId("t2");
    EXPECT_EQ(teacher(), "");
    // Another teacher still listed does not take the place.
    add(user("t3", "4"));
    add(user("t4", "4"));
    App::uservideos().removeId("t4");
    EXPECT_EQ(teacher(), "");
    // t3 is still in the list here, but without a tile it holds no connection.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 0; }));
    EXPECT_FALSE(audible.isPlayedByArea("t2"));
}

TEST_F(VideoModuleTest, AResetTakesEveryTileAndTheRefilledListBringsThemBackOnce)
{
    host.show();
    for (const char* id : { "s1", "s2", "s3" })
        add(user(id, "1"));
    add(user("t", "3"));
    ASSERT_TRUE(waitUntil([&] { return streaming.open() == 4; }));
    App::uservideos().clear();
    EXPECT_TRUE(students().isEmpty());
    EXPECT_EQ(teacher(), "");
    EXPECT_EQ(heights.last(), 337);
    // Clearing the videos leaves the user list untouched, so it can serve as the source for the
    // refill, in the original order.
    for (const RecordPtr& entry : App::userlist().items())
        App::uservideos().append(entry);
    EXPECT_EQ(students(), (QStringList { "s1", "s2", "s3" }));
    EXPECT_EQ(teacher(), "t");
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 4; }));
    // Four connections before the reset and four after it. A higher count would mean that a tile
    // was built twice on the way back.
    EXPECT_TRUE(waitUntil([&] { return streaming.accepted() == 8; }));
}

TEST_F(VideoModuleTest, ATapOpensAMutedPopUpCopyAndASecondTapReplacesIt)
{
    host.show();
    add(user("s1", "1"));
    add(user("me", "2"));
    QTest::mouseClick(area.realvideos()[0]->player(), Qt::LeftButton);
    // A QPointer, because the window may be deleted when the second tap replaces it; the wait
    // further down accepts either a deleted or a hidden window.
    QPointer<PopUpVideo> first = qobject_cast<PopUpVideo*>(App::popupvideo.get().data());
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitUntil([&] { return first->tile() != nullptr; }));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(first->size(), QSize(int(screen.width() * 0.75), int(screen.height() * 0.75)));
    EXPECT_EQ(first->pos(),
        QPoint(screen.width() / 2 - first->width() / 2, screen.height() / 2 - first->height() / 2));
    Player* copy = first->tile()->player();
    // The original tile goes on playing at 100, so a copy with sound would be heard twice.
    EXPECT_EQ(copy->volume(), 0);
    EXPECT_EQ(copy->config()->text("title"), "");
    EXPECT_EQ(copy->config()->text("streamid"), "s1");
    EXPECT_EQ(copy->boxSize(), first->group()->size());
    EXPECT_EQ(copy->user_vcodec().value("size").toString(),
        QStringLiteral("%1x%2").arg(first->group()->width()).arg(first->group()->height()));
    EXPECT_EQ(area.realvideos()[0]->player()->volume(), 100);
    // One connection for the tile of s1 and one for its copy. The own tile adds none.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 2; }));

    // The own tile is silent; its copy shows the camera.
    EXPECT_EQ(area.realvideos()[1]->player()->volume(), 0);
    QTest::mouseClick(area.realvideos()[1]->player(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return first.isNull() || !first->isVisible(); }));
    auto* second = qobject_cast<PopUpVideo*>(App::popupvideo.get().data());
    ASSERT_TRUE(second && second != first.data());
    ASSERT_TRUE(waitUntil([&] { return second->tile() != nullptr; }));
    EXPECT_EQ(second->tile()->player()->state(), Player::State::LocalPreview);
    // The first copy has hung up and the second previews the local camera, which leaves only the
    // tile of s1 connected.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 1; }));

    // Either title picture closes it and ends its Player; the window stays until replaced.
    QTest::mouseClick(second->titlePictures().first(), Qt::LeftButton);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->tile(), nullptr);
    EXPECT_EQ(App::popupvideo.get().data(), second);
}
