#include "classroom/AudibleTiles.h"
#include "classroom/TileRules.h"
#include "components/Video/ChangeLayout.h"
#include "components/Video/FullScreenVideo.h"
#include "components/Video/SpaceVideo.h"
#include "components/Video/VideoTile.h"
#include "model/App.h"
#include "model/ObservableList.h"
#include "model/User.h"
#include "platform/ViewNavigator.h"
#include "views/VideoView.h"

#include "support/ConnectionCounter.h"
#include "support/SyntheticDevices.h"
#include "support/Wait.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// Video and microphone are on by default; passing "off" twice gives a user who is listed but sends
// nothing.
RecordPtr user(const QString& id, const QString& video = "on", const QString& mic = "on")
{
    return std::make_shared<Record>(QJsonObject { { "id", id }, { "username", "name-" + id },
        { "role", "1" }, { "video", video }, { "mic", mic } });
}

class VideoViewTest : public ::testing::Test {
protected:
    // The stream address, the camera and the own id are in place before a view exists, because its
    // tiles use them when they are created.
    void SetUp() override
    {
        App::rtmp = streaming.rtmpAddress();
        App::cameraindex = QStringLiteral("0");
        User::id = QStringLiteral("me");
        navigator.resize(1000, 700);
        navigator.show();
    }

    // Lists the users in `userlist` and, as the dispatcher does, in `uservideos`.
    void list(const QStringList& ids)
    {
        // Both lists hold the same record object, not two copies.
        for (const QString& id : ids) {
            const RecordPtr entry = user(id);
            App::userlist().append(entry);
            App::uservideos().append(entry);
        }
    }

    // Waits until the view has the navigator's width, because the side of a cell is computed from
    // it.
    VideoView* open()
    {
        navigator.push([this] { return new VideoView(audible); });
        auto* view = qobject_cast<VideoView*>(navigator.activeView());
        waitUntil([&] { return view->width() == navigator.width(); });
        return view;
    }

    // A cell holds either a VideoTile or a SpaceVideo. The empty ones report their `_id`, which
    // reads "blank", so a whole grid can be compared as a list of names.
    static QStringList tileIds(const QList<QWidget*>& cells)
    {
        QStringList ids;
        for (QWidget* cell : cells) {
            auto* tile = qobject_cast<VideoTile*>(cell);
            ids << (tile ? tile->id() : qobject_cast<SpaceVideo*>(cell)->_id);
        }
        return ids;
    }

    static QStringList tileIds(const QList<VideoTile*>& tiles)
    {
        QStringList ids;
        for (VideoTile* tile : tiles)
            ids << tile->id();
        return ids;
    }

    // The order matters on destruction: the navigator goes first with its views, which were given
    // `audible` and hold connections to `streaming`.
    SyntheticDevices synthetic;
    ConnectionCounter streaming;
    AudibleTiles audible;
    ViewNavigator navigator;
};

} // namespace

TEST_F(VideoViewTest, FirstShowingBuildsTwelveSquareCellsAndFillsThemInOrder)
{
    list({ "a", "b" });
    VideoView* view = open();
    // Layout 6 has twelve cells in rows of four, so a side is 1000 / 4 = 250.
    EXPECT_EQ(view->buju()->currentIndex(), 6);
    EXPECT_EQ(view->side(), 250);
    ASSERT_EQ(view->videos().size(), 12);
    EXPECT_EQ(tileIds(view->videos()).mid(0, 3), (QStringList { "a", "b", "blank" }));
    // Cell 5 is 1 * 4 + 1, the second column of the second row, so it starts at (250, 250).
    EXPECT_EQ(view->videos()[5]->geometry(), QRect(250, 250, 250, 250));
    auto* tile = qobject_cast<VideoTile*>(view->videos()[1]);
    EXPECT_EQ(tile->player()->boxSize(), QSize(250, 250));
    EXPECT_EQ(tile->player()->config()->text("title"), "name-b");
    EXPECT_TRUE(view->realvideos().isEmpty());
    // One play connection per tile.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 2; }));
}

TEST_F(VideoViewTest, ALayoutChangeRebuildsTheGridFromTheList)
{
    list({ "a", "b", "c", "d", "e" });
    VideoView* view = open();
    struct Case {
        int index;
        int cells;
        int side;
        int tiles;
    };
    for (const Case& c : { Case { 2, 4, 500, 4 }, Case { 5, 9, 333, 5 }, Case { 0, 1, 1000, 1 },
             Case { 10, 25, 200, 5 } }) {
        view->buju()->setCurrentIndex(c.index);
        emit view->buju()->activated(c.index);
        EXPECT_EQ(view->videos().size(), c.cells) << c.index;
        EXPECT_EQ(view->side(), c.side) << c.index;
        const QStringList ids = tileIds(view->videos());
        EXPECT_EQ(ids.mid(0, c.tiles), QStringList({ "a", "b", "c", "d", "e" }).mid(0, c.tiles));
        EXPECT_EQ(ids.count("blank"), c.cells - c.tiles) << c.index;
        EXPECT_EQ(c.tiles, TileRules::filledCells(c.cells, 5)); // the rule the view fills by
    }
    // Tiles of earlier layouts are gone with their connections.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 5; }));

    navigator.resize(1001, 700);
    ASSERT_TRUE(waitUntil([&] { return view->width() == 1001; }));
    view->layoutvideos(1);
    EXPECT_EQ(view->side(), 501);
}

TEST_F(VideoViewTest, FirstActivationRefillsTheListAfterTwoSecondsWithoutDuplicates)
{
    list({ "a", "b" });
    // Stands in `userlist` only, with video and microphone off; the refill must not take it over.
    App::userlist().append(user("quiet", "off", "off"));
    QElapsedTimer clock;
    clock.start();
    VideoView* view = open();
    int resets = 0;
    // Connected after open(), so only the refill is counted; it has to reset the list exactly
    // once.
    QObject::connect(&App::uservideos(), &ObservableList::reset, [&] { ++resets; });
    ASSERT_TRUE(waitUntil([&] { return !view->realvideos().isEmpty(); }, 4000));
    // The clock started before the view opened, and 100 ms are allowed for a timer that fires
    // early.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(tileIds(view->realvideos()), (QStringList { "a", "b" }));
    // The reset has emptied all twelve cells of the grid, and the refilled users now stand in
    // realvideos().
    EXPECT_EQ(tileIds(view->videos()).count("blank"), 12);
    EXPECT_EQ(App::uservideos().size(), 2);
    // The additions stand in the free cells of the grid.
    EXPECT_EQ(view->realvideos()[1]->geometry(), QRect(250, 0, 250, 250));
    // Two and not four: the tiles from before the refill must have closed their connections.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 2; }));

    // A reconnection empties and refills the list: the same two tiles, not four.
    App::uservideos().clear();
    EXPECT_TRUE(view->realvideos().isEmpty());
    // Positions 0 and 1 are "a" and "b"; "quiet" stands behind them and stays out.
    App::uservideos().append(App::userlist().at(0));
    App::uservideos().append(App::userlist().at(1));
    EXPECT_EQ(tileIds(view->realvideos()), (QStringList { "a", "b" }));
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 2; }));
}

TEST_F(VideoViewTest, AParticipantWhoGoesTakesTheirTileAndConnectionAlong)
{
    list({ "a", "b" });
    VideoView* view = open();
    // Lets the refill pass first, as it would otherwise empty the grid in the middle of the
    // checks.
    ASSERT_TRUE(waitUntil([&] { return view->realvideos().size() == 2; }, 4000));
    // After a layout change the listed participants stand in the grid.
    view->buju()->setCurrentIndex(2);
    emit view->buju()->activated(2);
    ASSERT_EQ(tileIds(view->videos()), (QStringList { "a", "b", "blank", "blank" }));
    App::uservideos().removeId("a");
    // The freed cell turns blank in place; "b" does not move up.
    EXPECT_EQ(tileIds(view->videos()), (QStringList { "blank", "b", "blank", "blank" }));
    App::uservideos().append(App::userlist().at(0));
    // A user who comes back gets a tile in realvideos(), placed over the first free cell, here
    // cell 0 at (0, 0).
    EXPECT_EQ(tileIds(view->realvideos()), (QStringList { "a" }));
    EXPECT_EQ(view->realvideos()[0]->geometry(), QRect(0, 0, 500, 500));
    // At this point "a" stands in realvideos() and "b" in the grid, so removal is checked in both
    // places.
    App::uservideos().removeId("a");
    App::uservideos().removeId("b");
    EXPECT_TRUE(view->realvideos().isEmpty());
    EXPECT_EQ(tileIds(view->videos()).count("blank"), 4);
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 0; }));
}

TEST_F(VideoViewTest, TheCalloutCommitsAPickAndAPressOutsideKeepsTheLayout)
{
    list({ "a" });
    VideoView* view = open();
    view->communication({ { "action", "changelayout" } });
    QPointer<ChangeLayout> callout = view->changeLayoutCallout();
    ASSERT_TRUE(callout);
    ASSERT_TRUE(waitUntil([&] { return callout->isVisible(); }));
    EXPECT_EQ(callout->list()->count(), 11);
    EXPECT_EQ(callout->list()->item(10)->text(), "25 路视频");
    callout->pick(3);
    EXPECT_EQ(view->buju()->currentIndex(), 3);
    EXPECT_EQ(view->videos().size(), 6);
    EXPECT_EQ(view->side(), 333);
    ASSERT_TRUE(waitUntil([&] { return callout.isNull(); }));

    // A committed close naming no layout changes nothing: the grid is not even rebuilt.
    QWidget* firstCell = view->videos().first();
    for (const QJsonValue& index : { QJsonValue(42), QJsonValue(-1), QJsonValue("x") }) {
        view->communication({ { "action", "changelayout" } });
        emit view->changeLayoutCallout()->closed(
            true, { { "index", index }, { "action", "changelayout" } });
        EXPECT_EQ(view->buju()->currentIndex(), 3);
        EXPECT_EQ(view->videos().first(), firstCell);
        view->changeLayoutCallout()->close();
    }

    view->communication({ { "action", "changelayout" } });
    callout = view->changeLayoutCallout();
    ASSERT_TRUE(waitUntil([&] { return callout->isVisible(); }));
    const QPoint outside = callout->geometry().bottomRight() + QPoint(40, 40);
    QTest::mouseClick(
        view->window()->windowHandle(), Qt::LeftButton, {}, view->window()->mapFromGlobal(outside));
    ASSERT_TRUE(waitUntil([&] { return callout.isNull() || !callout->isVisible(); }));
    EXPECT_EQ(view->buju()->currentIndex(), 3);
    EXPECT_EQ(view->videos().size(), 6);
}

TEST_F(VideoViewTest, ATapOpensAMutedFullScreenCopyOfTheOriginalStream)
{
    list({ "a", "me" });
    VideoView* view = open();
    auto* tile = qobject_cast<VideoTile*>(view->videos()[0]);
    ASSERT_TRUE(tile);
    QTest::mouseClick(tile->player(), Qt::LeftButton);
    QPointer<FullScreenVideo> copy = view->fullScreenVideoCallout();
    ASSERT_TRUE(copy);
    ASSERT_TRUE(waitUntil([&] { return copy->tile() != nullptr; }));
    // The copy covers the whole screen and not just the navigator's 1000 x 700.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(copy->size(), screen);
    Player* player = copy->tile()->player();
    EXPECT_EQ(player->boxSize(), screen);
    // The original tile goes on playing at 100, so the copy stays at 0 or the participant would be
    // heard twice.
    EXPECT_EQ(player->volume(), 0);
    EXPECT_EQ(player->config()->text("title"), "");
    EXPECT_EQ(player->config()->text("streamid"), "a");
    EXPECT_EQ(player->config()->value("toolbar"), false);
    EXPECT_EQ(tile->player()->volume(), 100);
    // One connection for the tile of "a" and one for its copy; the local user "me" adds none.
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 2; }));
    // A tap on the copy does nothing.
    QTest::mouseClick(player, Qt::LeftButton);
    EXPECT_EQ(view->fullScreenVideoCallout(), copy.data());

    QTest::mouseClick(copy->closePicture(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return copy.isNull(); }));
    EXPECT_TRUE(waitUntil([&] { return streaming.open() == 1; }));

    // The local participant's copy shows the chosen camera and opens no connection.
    QTest::mouseClick(qobject_cast<VideoTile*>(view->videos()[1])->player(), Qt::LeftButton);
    // The first copy is gone, so the pointer is set to the new one before waiting for its tile.
    copy = view->fullScreenVideoCallout();
    ASSERT_TRUE(waitUntil([&] { return copy->tile() != nullptr; }));
    EXPECT_EQ(copy->tile()->player()->state(), Player::State::LocalPreview);
    copy->close();
}

TEST_F(VideoViewTest, ATileIsSilentWhileTheClassroomAreaPlaysTheSameParticipant)
{
    list({ "a", "b" });
    // Announced before the view exists: a tile has to ask for the current state when it is
    // created, not just follow later changes.
    audible.areaAdded("a");
    VideoView* view = open();
    // Looks the tile up again on each call, so no tile pointer is kept between the changes.
    const auto volume = [&](int cell) {
        return qobject_cast<VideoTile*>(view->videos()[cell])->player()->volume();
    };
    EXPECT_EQ(volume(0), 0);
    EXPECT_EQ(volume(1), 100);
    // Now the change has to reach existing tiles, in both directions and without waiting: "b"
    // falls silent and "a" is heard again.
    audible.areaAdded("b");
    audible.areaRemoved("a");
    EXPECT_EQ(volume(0), 100);
    EXPECT_EQ(volume(1), 0);
}

// A resized window re-lays out the grid, and every tile's player fills its new cell.
TEST_F(VideoViewTest, TilesKeepTheirCellsSizeWhenTheWindowIsResized)
{
    list({ "a", "b", "c" });
    VideoView* view = open();
    ASSERT_TRUE(waitUntil([&] { return view->realvideos().size() == 3; }, 4000));
    view->buju()->setCurrentIndex(2);
    emit view->buju()->activated(2);
    App::uservideos().append(user("d"));
    for (const int width : { 800, 1200 }) {
        navigator.resize(width, 700);
        ASSERT_TRUE(waitUntil([&] { return view->width() == width; }));
        const int side = TileRules::tileSide(width, 2);
        ASSERT_EQ(view->side(), side);
        QList<VideoTile*> tiles = view->realvideos();
        for (QWidget* cell : view->videos()) {
            if (auto* tile = qobject_cast<VideoTile*>(cell))
                tiles.append(tile);
        }
        ASSERT_EQ(tiles.size(), 4);
        for (VideoTile* tile : tiles) {
            EXPECT_EQ(tile->size(), QSize(side, side)) << tile->id().toStdString();
            EXPECT_TRUE(waitUntil([&] { return tile->player()->boxSize() == QSize(side, side); }))
                << tile->id().toStdString();
        }
    }
}
