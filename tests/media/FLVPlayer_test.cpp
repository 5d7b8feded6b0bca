/*
 * Checks the player's event order and progress arithmetic against a fake stream, without network,
 * files or waiting. The fixture passes the player a factory for the fake; the tests then set its
 * time and loaded bytes by hand, send status reports, and call checkProgress() themselves in place
 * of a timer. Events are recorded in order and taken in portions, so each step is compared with
 * exactly what it caused.
 */
#include "media/FLVPlayer.h"

#include "support/FakePlaybackStream.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {
class FLVPlayerTest : public ::testing::Test {
protected:
    FLVPlayerTest()
        : player(
            [this] {
                auto stream = std::make_unique<FakePlaybackStream>();
                // The player takes ownership of the stream; `ns` only observes it and becomes null
                // when the player destroys it.
                ns = stream.get();
                ++opened;
                return stream;
            },
            320, 240, 3)
    {
        QObject::connect(&player, &FLVPlayer::dispatched, [this](const QString& type) {
            // The event is recorded before the hook runs, so events that the hook causes are
            // listed after the one that triggered it.
            events << type;
            if (onEvent)
                onEvent(type);
        });
        QObject::connect(
            &player, &FLVPlayer::error, [this](const QString& text) { events << "error " + text; });
    }

    // Plays, delivers metadata and the start report; the events so far are dropped.
    void startPlaying(double duration)
    {
        player.play("http://127.0.0.1/a.flv");
        ns->deliverMetadata(duration);
        ns->report(PlaybackStream::playStart);
        events.clear();
    }

    // Returns the events since the last call and forgets them, so an event is checked once only.
    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }

    QPointer<FakePlaybackStream> ns;
    int opened = 0;
    FLVPlayer player;
    QStringList events;
    std::function<void(const QString&)> onEvent;
};

const QString playhead = FLVPlayer::PLAYHEAD_PROGRESS;
const QString load = FLVPlayer::LOAD_PROGRESS;
} // namespace

TEST_F(FLVPlayerTest, OpensTheStreamWithItsBufferTimeAndVolume)
{
    player.setVolume(0.5);
    player.play("http://127.0.0.1/a.flv");
    ASSERT_TRUE(ns);
    EXPECT_EQ(ns->bufferTime, 3);
    // The volume was set before a stream existed; the player remembers it and passes it on after
    // opening.
    EXPECT_EQ(ns->calls, QStringList({ "play http://127.0.0.1/a.flv", "volume 0.5" }));
    EXPECT_EQ(player.playheadProgress(), 0);
    EXPECT_EQ(player.loadProgress(), 0);
}

TEST_F(FLVPlayerTest, SaysNothingBeforeTheMetadata)
{
    player.play("http://127.0.0.1/a.flv");
    ns->report(PlaybackStream::playStart);
    EXPECT_EQ(take(), QStringList({ "start" }));
    EXPECT_TRUE(player.isChecking());
    // Position and loaded bytes are already known here, yet without a duration the check must not
    // report either of them.
    ns->currentTime = 4;
    ns->loaded = 500;
    player.checkProgress();
    EXPECT_TRUE(take().isEmpty());
    ns->deliverMetadata(8);
    EXPECT_EQ(take(), QStringList({ "onMetaData" }));
    EXPECT_EQ(player.duration(), 8);
    player.checkProgress();
    // Both shares go from 0 to 0.5: 4 of 8 seconds, and 500 of the fake's 1000 bytes. The load is
    // reported before the playhead, and a single change follows both.
    EXPECT_EQ(take(), QStringList({ load, playhead, "change" }));
    EXPECT_EQ(player.playheadProgress(), 0.5);
    EXPECT_EQ(player.loadProgress(), 0.5);
}

TEST_F(FLVPlayerTest, ReportsProgressOnlyInWholeThousandths)
{
    startPlaying(8);
    // Shares are cut to three decimals before they are compared. At 8 seconds, 0.007 gives
    // 0.000875, stored as 0; 0.01 gives 0.00125, stored as 0.001; 0.015 gives 0.001875, still
    // 0.001, so only the load changes in that step.
    const struct {
        double time;
        qint64 loaded;
        QStringList events;
        double playhead;
        double load;
    } steps[] = {
        { 0.007, 0, {}, 0, 0 }, // below one step of either
        { 0.01, 0, { playhead, "change" }, 0.001, 0 },
        { 0.015, 1, { load, "change" }, 0.001, 0.001 }, // the playhead cut downwards
        { 0.015, 1, {}, 0.001, 0.001 },
        { 4, 999, { load, playhead, "change" }, 0.5, 0.999 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        ns->currentTime = step.time;
        ns->loaded = step.loaded;
        player.checkProgress();
        EXPECT_EQ(take(), step.events);
        EXPECT_DOUBLE_EQ(player.playheadProgress(), step.playhead);
        EXPECT_DOUBLE_EQ(player.loadProgress(), step.load);
    }
}

TEST_F(FLVPlayerTest, CompletesWhenThePlayheadReachesTheEnd)
{
    startPlaying(10);
    ns->currentTime = 10.4; // past the end: stored as 1
    ns->loaded = 1000;
    player.checkProgress();
    // 10.4 of 10 seconds would be 1.04 and is limited to 1. Completion is announced before the
    // closing change and stops the check.
    EXPECT_EQ(take(), QStringList({ load, playhead, "complete", "change" }));
    EXPECT_EQ(player.playheadProgress(), 1);
    EXPECT_FALSE(player.isChecking());
}

TEST_F(FLVPlayerTest, AListenerThatPausesAndSeeksOnCompleteStillGetsChange)
{
    startPlaying(10);
    onEvent = [this](const QString& type) {
        if (type == "complete") {
            player.pause();
            player.seek(0);
            // seek() resumes playback and the check, so a second pause is needed to stay stopped
            // at the start.
            player.pause();
        }
    };
    ns->currentTime = 10;
    player.checkProgress();
    // The first change comes from the seek inside the listener, the second from the outer check,
    // which carries on after the listener returns.
    EXPECT_EQ(take(), QStringList({ playhead, "complete", "change", "change" }));
    EXPECT_FALSE(player.isChecking());
    EXPECT_EQ(ns->currentTime, 0);
}

TEST_F(FLVPlayerTest, TheStopReportCompletesToo)
{
    startPlaying(10);
    ns->report(PlaybackStream::playStop);
    // The stop report completes on its own, without a progress check and without a change event.
    EXPECT_EQ(take(), QStringList({ "complete" }));
    EXPECT_FALSE(player.isChecking());
    ns->report("NetStream.Play.Complete");
    ns->report(PlaybackStream::playStreamNotFound);
    // The Play.Complete report adds no second completion, but an error is still passed on after
    // the end.
    EXPECT_EQ(take(), QStringList({ "error Stream Not Found" }));
}

TEST_F(FLVPlayerTest, PauseResumeAndSeekSwitchTheCheck)
{
    startPlaying(60.4);
    player.pause();
    EXPECT_FALSE(player.isChecking());
    EXPECT_EQ(ns->calls.last(), "pause");
    player.resume();
    EXPECT_TRUE(player.isChecking());
    EXPECT_EQ(ns->calls.last(), "resume");

    ns->calls.clear();
    player.pause();
    player.seek(12);
    EXPECT_EQ(take(), QStringList({ "change" })); // at once, moved or not
    EXPECT_EQ(ns->calls, QStringList({ "pause", "seek 12", "resume" }));
    EXPECT_TRUE(player.isChecking());
    // The seek announces a change but does not compute the new share itself; that is left to
    // checkProgress().
    EXPECT_EQ(player.playheadProgress(), 0); // until the next check
}

TEST_F(FLVPlayerTest, ResumeAtTheEndStartsAgain)
{
    startPlaying(60.4);
    // With a length of 60.4, resuming at 59.5 or later seeks back to 0, while at 59.4, a full
    // second before the end, playback simply goes on.
    for (const auto& [time, restarts] :
        { std::pair { 59.6, true }, { 59.5, true }, { 59.4, false }, { 60.4, true } }) {
        SCOPED_TRACE(time);
        ns->calls.clear();
        ns->currentTime = time;
        player.resume();
        EXPECT_EQ(ns->calls.contains("seek 0"), restarts);
    }
    ns->refusesResume = true;
    player.pause();
    player.resume();
    // When the stream refuses to resume, the check stays off, as there is no progress to follow.
    EXPECT_FALSE(player.isChecking());
}

TEST_F(FLVPlayerTest, AFractionThatIsNoNumberChangesAtEveryCheckAndNeverCompletes)
{
    startPlaying(qQNaN()); // metadata without a duration
    ns->total = 0;
    for (int i = 0; i < 3; ++i) {
        player.checkProgress();
        // Time over an unknown duration and 0 of 0 bytes are both NaN. NaN is unequal even to
        // itself, so each check sees a change, and no comparison with the end ever succeeds.
        EXPECT_EQ(take(), QStringList({ load, playhead, "change" }));
    }
    EXPECT_TRUE(std::isnan(player.playheadProgress()));
    EXPECT_TRUE(player.isChecking());
}

TEST_F(FLVPlayerTest, PlayAndUnloadReplaceTheStream)
{
    startPlaying(10);
    // A second pointer is needed because the factory points `ns` at the new stream during the next
    // play().
    QPointer<FakePlaybackStream> first = ns;
    ns->currentTime = 5;
    player.checkProgress();
    player.play("http://127.0.0.1/b.flv");
    EXPECT_FALSE(first); // closed and gone
    EXPECT_EQ(opened, 2);
    // The share had reached 0.5 with the first stream; it must not carry over to the new one.
    EXPECT_EQ(player.playheadProgress(), 0);
    EXPECT_FALSE(player.hasVideoData());
    player.unload();
    EXPECT_EQ(player.stream(), nullptr);
    EXPECT_FALSE(player.isChecking());
    events.clear();
    player.pause();
    player.resume();
    player.seek(3);
    // Without a stream, pause, resume and seek do nothing; not even the seek's usual change is
    // sent.
    EXPECT_TRUE(events.isEmpty());
}
