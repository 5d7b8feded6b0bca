/*
 * Checks the rules for shared media: whether an address is playable and needs the video player,
 * which roles see the controls, and how milliseconds become clock text. The tests walk tables of
 * inputs, so a new case is one more row.
 */
#include "classroom/SharedMediaRules.h"

#include <gtest/gtest.h>

TEST(SharedMediaRules, ChoosesThePlayerByContainmentOfTheExtension)
{
    // The extension is searched for inside a longer text, so a fragment such as "4" still selects
    // video, and "3" or "p3" sound. A query stays part of it: clip.mp4?v=2 gives "mp4?v=2", which
    // matches nothing.
    const struct {
        const char* address;
        bool playable;
        bool video;
    } cases[] = {
        { "http://h/a/clip.MP4", true, true },
        { "http://h/a/clip.flv", true, true },
        { "http://h/a/song.mp3", true, false },
        { "http://h/a/ends-with.", true, true }, // the empty extension is in both texts
        { "http://h/a/b.4", true, true },
        { "http://h/a/b.3", true, false },
        { "http://h/a/b.p3", true, false },
        { "http://h/a/b.webm", false, false },
        { "http://h/a/report/index.html", false, false },
        { "http://h/a/clip.mp4?v=2", false, false },
        { "nodot", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(SharedMediaRules::isPlayable(QString::fromUtf8(c.address)), c.playable);
        EXPECT_EQ(SharedMediaRules::choosesVideoPlayer(QString::fromUtf8(c.address)), c.video);
    }
    EXPECT_EQ(SharedMediaRules::extension("http://h/x.Y.MP3"), "mp3");
    // With no dot the whole text is the extension, so "nodot" above is unplayable.
    EXPECT_EQ(SharedMediaRules::extension("abc"), "abc");
}

TEST(SharedMediaRules, ControlsGoToRolesAboveTwo)
{
    for (const auto& [role, shown] : { std::pair { "1", false }, { "2", false }, { "3", true },
             { "4", true }, { "5", true }, { "", false }, { "x", false } })
        EXPECT_EQ(SharedMediaRules::showsControls(QString::fromLatin1(role)), shown) << role;
}

TEST(SharedMediaRules, TimeTextCutsToWholeSeconds)
{
    // 65000 ms is 65 s, so 01:05; hours appear from 3600000 ms on. Negative, NaN and infinite
    // times show 00:00.
    const struct {
        double ms;
        const char* text;
    } cases[] = {
        { 0, "00:00" },
        { 999, "00:00" },
        { 65000, "01:05" },
        { 3599999, "59:59" },
        { 3600000, "1:00:00" },
        { 36000000, "10:00:00" },
        { -5, "00:00" },
        { qQNaN(), "00:00" },
        { qInf(), "00:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SharedMediaRules::timeText(c.ms), QString::fromLatin1(c.text)) << c.ms;
}
