#include "media/ProgressiveReader.h"

#include "media/ReaderPlaybackStream.h"
#include "support/MediaFfmpegTool.h"
#include "support/MediaHttpServer.h"
#include "support/Wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Three-second files made once by FFmpeg and served over loopback HTTP.
class ProgressiveReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory is deleted when this function returns; only the bytes that make() hands
        // back are kept for the tests.
        QTemporaryDir dir;
        const QStringList sources { "-f", "lavfi", "-i", "testsrc=size=320x240:rate=15:duration=3",
            "-f", "lavfi", "-i", "sine=frequency=440:duration=3" };
        // The faststart flag moves the MP4 index ahead of the media data, so playback can begin
        // before the whole file has arrived.
        files() = {
            { "/clip.mp4",
                MediaFfmpegTool::make(sources
                        + QStringList { "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
                            "-movflags", "+faststart" },
                    dir.filePath("clip.mp4")) },
            { "/clip.flv",
                MediaFfmpegTool::make(
                    sources + QStringList { "-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100" },
                    dir.filePath("clip.flv")) },
            { "/song.mp3",
                MediaFfmpegTool::make(
                    { "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "libmp3lame" },
                    dir.filePath("song.mp3")) },
        };
    }
    // The map is created on first use and shared by all tests of the suite, which is what makes a
    // single encoding enough.
    static QMap<QByteArray, QByteArray>& files()
    {
        static QMap<QByteArray, QByteArray> made;
        return made;
    }

    void SetUp() override
    {
        for (auto it = files().begin(); it != files().end(); ++it) {
            // An empty entry means the encoding failed. A fatal failure in SetUp() keeps the test
            // body from running on missing media.
            ASSERT_FALSE(it.value().isEmpty()) << it.key().constData();
            server.serve(it.key(), it.value());
        }
        QObject::connect(&reader, &ProgressiveReader::pictureReady,
            [this](const QImage& p) { pictures.append(p); });
        QObject::connect(&reader, &ProgressiveReader::metadataReceived,
            [this](const QVariantMap& m) { metadata = m; });
        QObject::connect(&reader, &ProgressiveReader::started, [this] { ++starts; });
        QObject::connect(&reader, &ProgressiveReader::finished, [this] { ++finishes; });
        QObject::connect(&reader, &ProgressiveReader::streamNotFound, [this] { ++notFound; });
    }

    // Declared before the reader and so destroyed after it: the reader never outlives the server
    // it loads from.
    MediaHttpServer server;
    ProgressiveReader reader;
    QList<QImage> pictures;
    QVariantMap metadata;
    int starts = 0;
    int finishes = 0;
    int notFound = 0;
};
} // namespace

TEST_F(ProgressiveReaderTest, PlaysEachFormatToItsEndReportingTimeAndBytes)
{
    for (const QByteArray path : { "/clip.mp4", "/clip.flv", "/song.mp3" }) {
        SCOPED_TRACE(path.constData());
        pictures.clear();
        metadata.clear();
        // One reader plays the three files in turn. Counts left from the previous file would
        // satisfy the waits below before the new file had started or ended.
        starts = finishes = 0;
        reader.play(QUrl(server.url(path)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return starts == 1; }));
        // Checked as soon as the start is seen, so the metadata must arrive no later than
        // started().
        EXPECT_NEAR(metadata.value("duration").toDouble(), 3.0, 0.1);
        EXPECT_NEAR(reader.duration(), 3.0, 0.1);
        EXPECT_EQ(reader.bytesTotal(), files()[path].size());
        ASSERT_TRUE(testsupport::waitUntil([&] { return reader.time() > 1.0; }));
        EXPECT_GT(reader.bytesLoaded(), 0);
        EXPECT_LE(reader.bytesLoaded(), reader.bytesTotal());
        // About two of the three seconds are left at this point; the rest of the 6000 ms is slack
        // for a slow machine.
        ASSERT_TRUE(testsupport::waitUntil([&] { return finishes == 1; }, 6000));
        EXPECT_NEAR(reader.time(), 3.0, 0.2);
        EXPECT_EQ(reader.bytesLoaded(), reader.bytesTotal());
        if (path == "/song.mp3") {
            EXPECT_TRUE(pictures.isEmpty());
        } else {
            EXPECT_EQ(metadata.value("width").toInt(), 320);
            EXPECT_GE(pictures.size(), 40); // 45 frames, paced by their time
            EXPECT_EQ(pictures.last().size(), QSize(320, 240));
        }
        testsupport::runEventLoop(300);
        EXPECT_EQ(finishes, 1); // the file stays open and says it once
    }
}

TEST_F(ProgressiveReaderTest, PauseHoldsTheClockAndSeekMovesIt)
{
    reader.play(QUrl(server.url("/clip.mp4")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reader.time() > 0.5; }));
    reader.pause();
    EXPECT_TRUE(reader.isPaused());
    const double held = reader.time();
    // The first wait lets a picture already under way arrive before the count is taken; the second
    // one is the actual check that nothing moves.
    testsupport::runEventLoop(300);
    const qsizetype shown = pictures.size();
    testsupport::runEventLoop(300);
    EXPECT_DOUBLE_EQ(reader.time(), held);
    EXPECT_EQ(pictures.size(), shown);

    reader.seek(2.0);
    // The new position must show at once, while still paused and before any picture from there is
    // decoded.
    EXPECT_NEAR(reader.time(), 2.0, 1e-9);
    EXPECT_TRUE(reader.resume());
    ASSERT_TRUE(testsupport::waitUntil([&] { return pictures.size() > shown; }));
    EXPECT_GE(reader.time(), 2.0);
    // Only the last second of the file remains after the seek, so 3000 ms is ample.
    ASSERT_TRUE(testsupport::waitUntil([&] { return finishes == 1; }, 3000));

    // At the end the owner rewinds: the file plays again from the start.
    reader.seek(0);
    reader.resume();
    const qsizetype before = pictures.size();
    ASSERT_TRUE(testsupport::waitUntil([&] { return pictures.size() > before + 5; }));
    // Six more pictures at 15 per second take about 0.4 seconds. A clock still near the old end at
    // 3.0 would fail here.
    EXPECT_LT(reader.time(), 1.5);
}

TEST_F(ProgressiveReaderTest, LoadingProgressesWhileTheFilePlays)
{
    const qsizetype size = files()["/clip.flv"].size();
    server.setRate(int(size / 200)); // the whole file in about two seconds
    reader.play(QUrl(server.url("/clip.flv")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return starts == 1; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !pictures.isEmpty(); }));
    // A picture is already out while bytes are still missing, which shows that playback does not
    // wait for the full download.
    EXPECT_LT(reader.bytesLoaded(), reader.bytesTotal());
    ASSERT_TRUE(testsupport::waitUntil([&] { return finishes == 1; }, 8000));
    EXPECT_EQ(reader.bytesLoaded(), size);
}

TEST_F(ProgressiveReaderTest, RefusesOtherSchemesAndReportsMissingFiles)
{
    QTemporaryDir dir;
    const QString local = dir.filePath("clip.flv");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(files()["/clip.flv"]);
    file.close();
    // Covers a local file written in two ways, two foreign schemes, and an http address without a
    // host.
    const QUrl refused[] = { QUrl::fromLocalFile(local), QUrl("ftp://127.0.0.1/clip.flv"),
        QUrl("rtmp://127.0.0.1/live/a"), QUrl("file:" + local), QUrl("http:///clip.flv") };
    for (const QUrl& url : refused) {
        EXPECT_FALSE(ProgressiveReader::isAllowed(url)) << url.toString().toStdString();
        // Reset for each address, so every refusal has to report for itself. The reader must be
        // closed right after play(), while the signal may come later.
        notFound = 0;
        reader.play(url);
        EXPECT_FALSE(reader.isOpen());
        ASSERT_TRUE(testsupport::waitUntil([&] { return notFound == 1; }));
    }
    // QUrl lowercases the scheme, so capitals make no difference. The address is only judged here,
    // not fetched.
    EXPECT_TRUE(ProgressiveReader::isAllowed(QUrl("HTTPS://example.com/a.mp4")));

    notFound = 0;
    // This address passes the scheme check and fails only once the server has been asked, yet it
    // must end in the same state as a refused one.
    reader.play(QUrl(server.url("/missing.mp4")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return notFound == 1; }));
    // The count is not reset in this test, so it covers the refused addresses as well.
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(pictures.isEmpty());
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.resume());
}

TEST_F(ProgressiveReaderTest, CloseOrReplaySilencesTheOldFile)
{
    reader.play(QUrl(server.url("/clip.mp4")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !pictures.isEmpty(); }));
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.resume());
    // Cleared after close(), so whatever turns up in the next 300 ms could only come from the
    // closed file.
    pictures.clear();
    testsupport::runEventLoop(300);
    EXPECT_TRUE(pictures.isEmpty());
    EXPECT_EQ(reader.time(), 0);
    // Closing midway is not reaching the end, so finished() must stay silent.
    EXPECT_EQ(finishes, 0);
}

TEST_F(ProgressiveReaderTest, AFileServedMoreSlowlyThanItPlaysPlaysNoFurtherThanItHasLoaded)
{
    for (const QByteArray path : { "/clip.mp4", "/song.mp3" }) {
        SCOPED_TRACE(path.constData());
        starts = finishes = 0;
        const qsizetype size = files()[path].size();
        // 0.7 times the file's own rate: three seconds of it arrive in about 4.3 s.
        server.setRate(std::max(1, int(size * 0.7 / 300)));
        reader.play(QUrl(server.url(path)));
        double lead = 0; // how far the played share ran ahead of the loaded share
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                const double played = reader.duration() > 0 ? reader.time() / reader.duration() : 0;
                if (reader.bytesTotal() > 0)
                    lead = std::max(
                        lead, played - double(reader.bytesLoaded()) / reader.bytesTotal());
                return finishes == 1;
            },
            20000));
        EXPECT_LT(lead, 0.05);
        EXPECT_EQ(reader.bytesLoaded(), size);
        EXPECT_NEAR(reader.time(), 3.0, 0.2);
    }
}

TEST_F(ProgressiveReaderTest, StartsOnlyOnceTheBufferTimeHasArrived)
{
    const qsizetype size = files()["/clip.mp4"].size();
    server.setRate(std::max(1, int(size * 0.7 / 300)));
    ReaderPlaybackStream stream;
    double loadedAtFirstPicture = -1;
    QObject::connect(&stream, &PlaybackStream::picture, [&] {
        if (loadedAtFirstPicture < 0)
            loadedAtFirstPicture = double(stream.bytesLoaded()) / double(stream.bytesTotal());
    });
    stream.setBufferTime(2);
    stream.play(server.url("/clip.mp4"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return loadedAtFirstPicture >= 0; }, 10000));
    // Two of the three seconds were there before the first picture.
    EXPECT_GE(loadedAtFirstPicture, 0.5);
    EXPECT_LT(stream.time(), 0.5);
}

TEST_F(ProgressiveReaderTest, ADownloadThatStallsFailsAndNeverFinishes)
{
    const qsizetype size = files()["/clip.mp4"].size();
    server.setRate(std::max(1, int(size / 100)));
    server.stallAfter(size / 2);
    QStringList failures;
    QObject::connect(
        &reader, &ProgressiveReader::failed, [&](const QString& text) { failures << text; });
    reader.setReadTimeout(std::chrono::milliseconds(1000));
    reader.play(QUrl(server.url("/clip.mp4")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !failures.isEmpty(); }, 10000));
    EXPECT_FALSE(failures.first().isEmpty());
    EXPECT_LT(reader.bytesLoaded(), size);
    // What had arrived plays; then the clock stands short of the end, unfinished.
    testsupport::runEventLoop(2500);
    const double stood = reader.time();
    EXPECT_LT(stood, 2.5);
    testsupport::runEventLoop(300);
    EXPECT_DOUBLE_EQ(reader.time(), stood);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(failures.size(), 1);
}
