#include "media/FLVPlayer.h"

#include "support/MediaFfmpegTool.h"
#include "support/MediaHttpServer.h"
#include "support/Wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Four-second files made once by FFmpeg, served over loopback HTTP with ranges.
class FLVPlayerFilesTest : public ::testing::Test {
protected:
    // Encoding is slow, so gtest runs this once before the first test. The temporary directory
    // goes away at the end, while the contents live on in files().
    static void SetUpTestSuite()
    {
        QTemporaryDir dir;
        const QStringList sources { "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=4",
            "-f", "lavfi", "-i", "sine=frequency=440:duration=4" };
        const auto make = [&](const QStringList& codecs, const QString& name) {
            return MediaFfmpegTool::make(sources + codecs, dir.filePath(name));
        };
        // The faststart flag puts the MP4 index at the front of the file, so playback can begin
        // before the rest has arrived.
        files() = {
            { "/h264.mp4",
                make({ "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-movflags",
                         "+faststart" },
                    "h264.mp4") },
            { "/mpeg4.mp4", make({ "-c:v", "mpeg4", "-c:a", "aac" }, "mpeg4.mp4") },
            { "/clip.flv",
                make({ "-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100" }, "clip.flv") },
            { "/song.mp3",
                MediaFfmpegTool::make(
                    { "-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-c:a", "libmp3lame" },
                    dir.filePath("song.mp3")) },
        };
    }
    // A function-local static, so the contents outlast the fixture object that is made anew for
    // each test.
    static QMap<QByteArray, QByteArray>& files()
    {
        static QMap<QByteArray, QByteArray> made;
        return made;
    }

    void SetUp() override
    {
        for (auto it = files().begin(); it != files().end(); ++it) {
            // An empty entry means the file could not be made; the fatal failure here keeps the
            // test body from running without it.
            ASSERT_FALSE(it.value().isEmpty()) << it.key().constData();
            server.serve(it.key(), it.value());
        }
        // With the index at the front, the first 2000 bytes still look like the start of an MP4
        // file but lack most of its pictures and sound.
        server.serve("/broken.mp4", files()["/h264.mp4"].left(2000));
        server.serve("/text.mp4", QByteArray("this is no media file").repeated(100));
        QObject::connect(&player, &FLVPlayer::dispatched, [this](const QString& type) {
            ++counts[type];
            // Records the loaded share at each report, so that its whole course can be checked
            // afterwards.
            if (type == FLVPlayer::LOAD_PROGRESS)
                loads << player.loadProgress();
        });
        QObject::connect(
            &player, &FLVPlayer::error, [this](const QString& text) { errors << text; });
    }

    MediaHttpServer server;
    FLVPlayer player { 320, 240, 3 };
    QMap<QString, int> counts;
    QList<double> loads;
    QStringList errors;
};
} // namespace

TEST_F(FLVPlayerFilesTest, PlaysEachFormatToCompleteWhileItLoads)
{
    // About 100 kB/s: a file takes a while to arrive, so the loaded share is seen growing.
    server.setRate(1000);
    for (const QByteArray path : { "/h264.mp4", "/mpeg4.mp4", "/clip.flv", "/song.mp3" }) {
        SCOPED_TRACE(path.constData());
        counts.clear();
        loads.clear();
        player.play(server.url(path));
        ASSERT_TRUE(testsupport::waitUntil([&] { return counts.value("complete") > 0; }, 30000));
        EXPECT_EQ(counts.value("onMetaData"), 1);
        // Codecs and containers pad or round the length, so the four seconds are only matched to
        // within 0.2.
        EXPECT_NEAR(player.duration(), 4, 0.2);
        EXPECT_GT(counts.value("change"), 10);
        ASSERT_FALSE(loads.isEmpty());
        // The loaded share may stand still between reports but must not go back.
        EXPECT_TRUE(std::is_sorted(loads.begin(), loads.end()));
        EXPECT_GT(loads.size(), 1);
        EXPECT_EQ(player.loadProgress(), 1);
        // The MP3 has no video track, so no picture is expected from it.
        if (path != "/song.mp3") {
            EXPECT_FALSE(player.picture().isNull());
        }
    }
}

TEST_F(FLVPlayerFilesTest, SeeksInsideTheLoadedRange)
{
    player.play(server.url("/h264.mp4"));
    // Waits for the complete file first, so that the seek target is certain to be loaded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.loadProgress() == 1; }, 10000));
    player.pause();
    player.seek(3);
    // Seeking also ends the pause: passing 3.1 shows that playback runs on from second 3, and
    // staying under 3.9 that it has not yet reached the end of the four-second file.
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.stream()->time() > 3.1; }));
    EXPECT_LT(player.stream()->time(), 3.9);
    ASSERT_TRUE(testsupport::waitUntil([&] { return counts.value("complete") > 0; }));
    // A seek past the end and one that is no number play nothing that crashes.
    player.seek(1e9);
    player.seek(qQNaN());
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.stream()->time() > 0.2; }));
}

TEST_F(FLVPlayerFilesTest, BadAddressesAndFilesEndInStreamNotFound)
{
    // Covers an empty and a relative address, schemes other than HTTP, a missing file, a file that
    // is served but is no media, and a port that refuses the connection.
    const QStringList addresses { "", "null", "/relative/clip.mp4", "file:///etc/passwd",
        "ftp://127.0.0.1/a.mp4", "rtmp://127.0.0.1/live/a", server.url("/missing.mp4"),
        server.url("/text.mp4"), "http://127.0.0.1:1/unreachable.mp4" };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        errors.clear();
        counts.clear();
        player.play(address);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !errors.isEmpty(); }, 15000));
        // Every kind of failure gives the same single message, so a listener cannot tell them
        // apart by the text.
        EXPECT_EQ(errors, QStringList({ "Stream Not Found" }));
        EXPECT_EQ(counts.value("onMetaData"), 0);
    }
}

TEST_F(FLVPlayerFilesTest, ATruncatedFileStopsWithoutAFuss)
{
    player.play(server.url("/broken.mp4"));
    // Either outcome is accepted for the cut-off file, an error or an early completion; what
    // matters is that playback ends.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !errors.isEmpty() || counts.value("complete") > 0; }, 15000));
    // A new file after it starts cleanly: the old reading thread is gone first.
    counts.clear();
    player.play(server.url("/clip.flv"));
    // The counters were cleared before play(), so metadata read from the broken file cannot
    // satisfy this wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return counts.value("onMetaData") == 1; }));
    player.unload();
}

TEST_F(FLVPlayerFilesTest, AFileServedMoreSlowlyThanItPlaysShowsEveryPictureBeforeComplete)
{
    const qsizetype size = files()["/h264.mp4"].size();
    // 0.7 times the file's own rate: four seconds of video arrive in about 5.7 s.
    server.setRate(std::max(1, int(size * 0.7 / 400)));
    int pictures = 0;
    int picturesAtComplete = -1;
    double loadAtComplete = -1;
    double lead = 0; // how far the playhead ran ahead of the pictures shown
    QObject::connect(&player, &FLVPlayer::pictureChanged, [&] { ++pictures; });
    QObject::connect(&player, &FLVPlayer::dispatched, [&](const QString& type) {
        if (type == QLatin1String("change"))
            lead = std::max(lead, player.stream()->time() - pictures / 15.0);
        if (type == QLatin1String("complete") && picturesAtComplete < 0) {
            picturesAtComplete = pictures;
            loadAtComplete = player.loadProgress();
        }
    });
    player.play(server.url("/h264.mp4"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return picturesAtComplete >= 0; }, 30000));
    EXPECT_EQ(picturesAtComplete, 60);
    EXPECT_EQ(loadAtComplete, 1);
    EXPECT_LT(lead, 0.3);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FLVPlayerFilesTest, ADownloadThatStallsRaisesTheStreamsErrorAndNeverCompletes)
{
    const qsizetype size = files()["/h264.mp4"].size();
    server.setRate(std::max(1, int(size / 100)));
    server.stallAfter(size / 2);
    player.play(server.url("/h264.mp4"));
    // The reader's own read time-out (ten seconds) runs out.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !errors.isEmpty(); }, 30000));
    EXPECT_LT(player.loadProgress(), 1);
    EXPECT_EQ(counts.value("complete"), 0);
    EXPECT_LT(player.stream()->time(), player.duration());
}
