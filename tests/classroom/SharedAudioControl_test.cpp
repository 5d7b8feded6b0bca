/*
 * Drives a SharedAudioControl with button presses, room commands and frame() calls, and reads what
 * it asked of a fake sound. The control makes its sound through the factory on the first press.
 * From then on playStatus() is 2 while playing and 1 while paused, with 0 before any sound exists.
 * Tests that move the fake's position call frame() before they read labels or resume.
 */
#include "classroom/SharedAudioControl.h"

#include "support/FakeSharedAudioSound.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {
class SharedAudioControlTest : public ::testing::Test {
protected:
    // The factory gives the sound away to the control and keeps only a watching pointer and a
    // count, so tests can see when one is made and when it is deleted.
    SharedAudioControlTest()
        : control("http://127.0.0.1/song.mp3", [this] {
            auto made = std::make_unique<FakeSharedAudioSound>();
            sound = made.get();
            ++sounds;
            return made;
        })
    {
    }

    void command(const char* action) { control.communication({ { "action", action } }); }

    // Turns null by itself when the control deletes the sound.
    QPointer<FakeSharedAudioSound> sound;
    int sounds = 0;
    // Declared last because its factory writes to the two members above, which must exist first.
    SharedAudioControl control;
};
} // namespace

TEST_F(SharedAudioControlTest, TheFirstPressMakesTheSoundAndPlaysIt)
{
    EXPECT_EQ(control.playStatus(), 0);
    command("filebrowserplay"); // nothing made yet: dropped
    EXPECT_EQ(sounds, 0);
    // Set before there is a sound, the volume is remembered and passed on as the last number of
    // "play 0 0.5".
    control.setVolume(0.5);
    control.pressPlay();
    ASSERT_TRUE(sound);
    EXPECT_EQ(
        sound->calls, QStringList({ "load http://127.0.0.1/song.mp3", "stop", "play 0 0.5" }));
    EXPECT_EQ(control.playStatus(), 2);
    EXPECT_EQ(control.buttonLabel(), "暂停");
    control.pressPlay();
    EXPECT_EQ(control.playStatus(), 1);
    EXPECT_EQ(control.buttonLabel(), "播放");
    EXPECT_FALSE(sound->playing);
    EXPECT_EQ(sounds, 1);
}

TEST_F(SharedAudioControlTest, RoomCommandsSetTheStateTheyName)
{
    control.pressPlay();
    sound->length = 200000;
    sound->position = 65000;
    control.frame();
    EXPECT_EQ(control.timeLabel(), "01:05 / 03:20");
    // 65000 ms of 200000 ms is 0.325, and the label shows the same values as 1:05 of 3:20.
    EXPECT_DOUBLE_EQ(control.positionFraction(), 0.325);

    // Play while playing goes on from where it is, on one channel.
    command("filebrowserplay");
    EXPECT_EQ(control.playStatus(), 2);
    EXPECT_EQ(control.buttonLabel(), "暂停");
    EXPECT_EQ(sound->calls.last(), "play 65000 1");
    EXPECT_TRUE(sound->playing);

    command("filebrowserpause");
    command("filebrowserpause"); // paused stays paused
    EXPECT_EQ(control.playStatus(), 1);
    EXPECT_EQ(control.buttonLabel(), "播放");
    EXPECT_FALSE(sound->playing);
    command("other");
    EXPECT_EQ(control.playStatus(), 1);
}

TEST_F(SharedAudioControlTest, TheEndStandsPausedAtTheStart)
{
    control.pressPlay();
    sound->length = 3000;
    sound->playToTheEnd();
    EXPECT_EQ(control.playStatus(), 1);
    EXPECT_EQ(control.buttonLabel(), "播放");
    // The bar stays at its end until the next frame(), which moves it back to 0.
    EXPECT_EQ(control.playPosition(), 1);
    EXPECT_FALSE(sound->playing);
    control.frame();
    EXPECT_EQ(control.playPosition(), 0);
    EXPECT_EQ(control.timeLabel(), "00:00 / 00:03");
    EXPECT_EQ(control.positionFraction(), 0);
    control.pressPlay();
    EXPECT_EQ(sound->calls.last(), "play 0 1");
}

TEST_F(SharedAudioControlTest, SeekKeepsTheStatusAndTheVolume)
{
    control.pressPlay();
    control.setVolume(0.25);
    control.pressPlay(); // paused
    sound->length = 10000;
    // Half of 10000 ms gives 5000, played at the volume set earlier.
    control.seek(0.5);
    EXPECT_EQ(sound->calls.last(), "play 5000 0.25");
    EXPECT_EQ(control.playStatus(), 1);
    EXPECT_EQ(control.buttonLabel(), "播放"); // plays while the button reads play
    sound->position = 6000;
    control.frame();
    control.pressPlay();
    EXPECT_EQ(sound->calls.last(), "play 6000 0.25");
    EXPECT_EQ(control.buttonLabel(), "暂停");
    // NaN counts as the start instead of reaching the sound as a position.
    control.seek(qQNaN());
    EXPECT_EQ(sound->calls.last(), "play 0 0.25");
}

TEST_F(SharedAudioControlTest, AnUnknownLengthLeavesTheBarAtItsStart)
{
    control.pressPlay();
    sound->position = 1500;
    control.frame();
    // With length 0 the fraction is 0 rather than a division by zero, while the elapsed time still
    // counts.
    EXPECT_EQ(control.positionFraction(), 0);
    EXPECT_EQ(control.timeLabel(), "00:01 / 00:00");
}

TEST_F(SharedAudioControlTest, DestroyLetsGoOfTheSound)
{
    control.pressPlay();
    control.destroy();
    EXPECT_FALSE(sound);
    EXPECT_FALSE(control.hasSound());
    // None of these calls may bring a sound back, so the count stays at 1.
    control.frame();
    command("filebrowserplay");
    control.seek(0.5);
    EXPECT_EQ(sounds, 1);
}
