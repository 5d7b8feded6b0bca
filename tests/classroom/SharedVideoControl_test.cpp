#include "classroom/SharedVideoControl.h"

#include "support/FakePlaybackStream.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {
// Leaves the calls it got behind when it goes.
class LeavingStream : public FakePlaybackStream {
public:
    explicit LeavingStream(QStringList& left)
        : m_left(left)
    {
    }
    ~LeavingStream() override { m_left = calls; }

private:
    QStringList& m_left;
};

class SharedVideoControlTest : public ::testing::Test {
protected:
    SharedVideoControlTest()
        : control(std::make_unique<FLVPlayer>(
            [this] {
                auto stream = std::make_unique<LeavingStream>(left);
                ns = stream.get();
                return stream;
            },
            0, 0, 3))
    {
        QObject::connect(&control, &SharedVideoControl::durationKnown,
            [this](double seconds) { duration = seconds; });
        QObject::connect(&control, &SharedVideoControl::positionChanged,
            [this](double seconds) { position = seconds; });
        control.start("http://127.0.0.1/clip.mp4");
        ns->deliverMetadata(60.4);
        ns->report(PlaybackStream::playStart);
        ns->calls.clear();
    }

    void command(const char* action) { control.communication({ { "action", action } }); }

    QStringList left; // the calls of the stream that went
    // Declared before control, so it still exists while control is destroyed, and a QPointer, so
    // it turns null once the stream is deleted.
    QPointer<FakePlaybackStream> ns;
    SharedVideoControl control;
    double duration = -1;
    double position = -1;
};
} // namespace

TEST_F(SharedVideoControlTest, ThePositionBarFollowsTheMetadataAndThePlayhead)
{
    EXPECT_EQ(duration, 60.4);
    EXPECT_EQ(position, 0);
    ns->currentTime = 30.2;
    // No timer is awaited: calling checkProgress() by hand makes the player read the playhead.
    control.video()->checkProgress();
    EXPECT_EQ(position, 30.2);
}

TEST_F(SharedVideoControlTest, RoomCommandsPlayAndPause)
{
    EXPECT_FALSE(control.canplay());
    command("filebrowserpause");
    EXPECT_TRUE(control.canplay());
    EXPECT_EQ(ns->calls, QStringList({ "pause" }));
    command("filebrowserplay");
    EXPECT_FALSE(control.canplay());
    EXPECT_EQ(ns->calls.last(), "resume");
    command("something else");
    EXPECT_FALSE(control.canplay());
}

TEST_F(SharedVideoControlTest, TheEndLeavesItPausedAtItsStartAndPlayStartsAgain)
{
    // Reaching the duration pauses and moves the playhead back to 0, so the next play starts over.
    ns->currentTime = 60.4;
    control.video()->checkProgress();
    EXPECT_TRUE(control.canplay());
    EXPECT_EQ(ns->currentTime, 0);
    EXPECT_EQ(ns->calls.last(), "pause");
    command("filebrowserplay");
    EXPECT_FALSE(control.canplay());
    EXPECT_EQ(ns->calls.last(), "resume");
}

TEST_F(SharedVideoControlTest, ALatePlayInTheLastSecondStartsFromZero)
{
    // 59.5 s and 60.4 s both come to 60: playing or paused, play restarts.
    for (const bool paused : { false, true }) {
        SCOPED_TRACE(paused);
        if (paused)
            command("filebrowserpause");
        ns->calls.clear();
        ns->currentTime = 59.5;
        command("filebrowserplay");
        EXPECT_EQ(ns->calls, QStringList({ "seek 0", "resume" }));
    }
}

TEST_F(SharedVideoControlTest, RewindKeepsCanplayAndASeekByTheUserPlays)
{
    command("filebrowserpause");
    control.rewindAction();
    EXPECT_TRUE(control.canplay());
    // mid(1) skips the pause from the command above.
    EXPECT_EQ(ns->calls.mid(1), QStringList({ "seek 0", "resume" }));
    control.pauseAction();
    control.seekAction(20);
    EXPECT_FALSE(control.canplay());
    EXPECT_EQ(ns->currentTime, 20);
}

TEST_F(SharedVideoControlTest, DestroyPausesAndForgetsTheVideo)
{
    QPointer<FakePlaybackStream> stream = ns;
    control.destroy();
    EXPECT_EQ(control.video(), nullptr);
    EXPECT_FALSE(stream);
    // The video stopped playing before it was let go of.
    ASSERT_FALSE(left.isEmpty());
    EXPECT_EQ(left.first(), "pause");
    EXPECT_EQ(left.last(), "close");
    EXPECT_FALSE(left.contains("resume"));
    command("filebrowserplay");
    control.rewindAction();
    control.seekAction(3);
    control.destroy();
}
