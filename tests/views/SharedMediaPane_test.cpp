#include "components/File/AudioPlayer.h"
#include "components/File/FileBrowser.h"
#include "components/File/VideoPicture.h"
#include "components/File/VideoPlayer.h"
#include "model/App.h"
#include "model/User.h"
#include "support/ClassroomHarness.h"
#include "support/MediaFfmpegTool.h"
#include "support/MediaHttpServer.h"
#include "support/OpenAlerts.h"
#include "support/Wait.h"
#include "views/MainView.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {
// Counts the children leaving `watched`, which reveals a player that was replaced before the test
// could look at it. Any direct child counts, and `count` must outlive this object.
class ChildRemovals : public QObject {
public:
    ChildRemovals(QObject* watched, int& count)
        : m_count(count)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildRemoved)
            ++m_count;
        // False passes the event on, so watching does not change how the object behaves.
        return false;
    }

private:
    int& m_count;
};

// The classroom's shared-media pane with real players, fed by broadcasts of the room.
class SharedMediaPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory is deleted when SetUp returns; the clip's bytes are in memory by then and
        // are served from there.
        QTemporaryDir dir;
        const QByteArray clip = MediaFfmpegTool::make(
            { "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=3", "-c:v", "libx264",
                "-pix_fmt", "yuv420p" },
            dir.filePath("clip.mp4"));
        ASSERT_FALSE(clip.isEmpty());
        media.serve("/clip.mp4", clip);
        media.serve("/other.mp4", clip);
        shell = room.enter();
        ASSERT_TRUE(shell);
        browser = shell->findChild<FileBrowser*>();
        ASSERT_TRUE(browser);
    }

    // The default id belongs to another participant. The three fixed fields are inserted last and
    // so win over equal names in `fields`.
    void broadcast(const QString& type, const QJsonObject& fields = {}, const QString& id = "77")
    {
        QJsonObject message = fields;
        message.insert("action", "broadcast");
        message.insert("type", type);
        message.insert("id", id);
        room.serverSends(message);
    }

    // Sends a file the pane does not play and waits for its alert: the client has handled
    // everything the room sent before it.
    bool handledSoFar()
    {
        broadcast("showbrowser", { { "title", "文本" }, { "url", media.url("/notes.txt") } });
        const bool alerted = waitUntil(
            [&] { return testsupport::alertTexts().contains(QStringLiteral("不支持的文件格式")); });
        testsupport::dismissAlerts();
        return alerted;
    }

    // Declared before the room, so the server is destroyed after the players that read from it.
    MediaHttpServer media;
    ClassroomHarness room;
    MainView* shell = nullptr;
    FileBrowser* browser = nullptr;
};
} // namespace

TEST_F(SharedMediaPaneTest, AShownFileStartsPlaying500MsLaterAndFollowsTheRoom)
{
    User::role = "2";
    QElapsedTimer clock;
    clock.start();
    broadcast("showbrowser", { { "title", "录像" }, { "url", media.url("/clip.mp4") } });
    ASSERT_TRUE(waitUntil([&] { return shell->isSharedMediaPaneVisible(); }));
    EXPECT_FALSE(browser->vp());
    ASSERT_TRUE(waitUntil([&] { return browser->vp(); }));
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(browser->vp()->fileurl(), media.url("/clip.mp4"));
    EXPECT_FALSE(browser->vp()->controlGroup()->isVisibleTo(browser->vp()));
    ASSERT_TRUE(waitUntil([&] { return !browser->vp()->picture()->picture().isNull(); }));

    broadcast("filebrowserpause", {}, User::id); // our own: not acted on
    broadcast("filebrowserpause");
    ASSERT_TRUE(waitUntil([&] { return browser->vp()->canplay(); }));
    broadcast("filebrowserplay");
    ASSERT_TRUE(waitUntil([&] { return !browser->vp()->canplay(); }));

    QPointer<VideoPlayer> player = browser->vp();
    broadcast("closeallfile");
    ASSERT_TRUE(waitUntil([&] { return !shell->isSharedMediaPaneVisible(); }));
    EXPECT_FALSE(player);
    // The pane is hidden: a command finds nothing to act on, and nothing is started.
    broadcast("filebrowserpause");
    ASSERT_TRUE(handledSoFar());
    EXPECT_FALSE(shell->isSharedMediaPaneVisible());
    EXPECT_FALSE(browser->vp());
    EXPECT_FALSE(browser->ap());
}

TEST_F(SharedMediaPaneTest, CloseAllFileWithin500MsOfAFileStartsNothing)
{
    broadcast("showbrowser", { { "title", "录像" }, { "url", media.url("/clip.mp4") } });
    broadcast("closeallfile");
    ASSERT_TRUE(handledSoFar());
    EXPECT_FALSE(shell->isSharedMediaPaneVisible());
    testsupport::runEventLoop(800); // past the delayed start
    EXPECT_FALSE(browser->vp());
    EXPECT_FALSE(browser->ap());
}

TEST_F(SharedMediaPaneTest, TwoFilesWithin500MsStartOnlyTheLaterOne)
{
    // The later file's start replaces the earlier one's: one player is made, none removed.
    int removed = 0;
    ChildRemovals removals(browser, removed);
    broadcast("showbrowser", { { "title", "a" }, { "url", media.url("/clip.mp4") } });
    broadcast("showbrowser", { { "title", "b" }, { "url", media.url("/other.mp4") } });
    ASSERT_TRUE(waitUntil([&] { return browser->vp(); }));
    testsupport::runEventLoop(800); // past the earlier file's delay
    EXPECT_EQ(removed, 0);
    ASSERT_TRUE(browser->vp());
    EXPECT_EQ(browser->vp()->fileurl(), media.url("/other.mp4"));
    EXPECT_TRUE(browser->vp()->controlGroup()->isVisibleTo(browser->vp())); // role 4

    broadcast("showbrowser", { { "title", "c" }, { "url", media.url("/song.mp3") } });
    ASSERT_TRUE(waitUntil([&] { return browser->ap(); }));
    EXPECT_FALSE(browser->vp());
}
