/*
 * Tests the receiver end to end with three codec pairs. In each case it asks nginx for a stream
 * name before ffmpeg starts publishing under it. Callbacks then gather picture sizes, a picture
 * count and the loudest peak in locals that the checks read. One nginx serves all cases, while
 * connection, receiver and publisher are made anew for each.
 */
#include "support/NginxRtmpServer.h"
#include "support/Wait.h"

#include "media/StreamReceiver.h"
#include "rtmp/RtmpConnection.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {
const QString ffmpeg = QStringLiteral("/usr/bin/ffmpeg");
}

// FFmpeg publishes a test picture and tone into nginx; our receiver plays it.
TEST(StreamReceiverThroughNginx, DecodesPicturesAndSoundThatFfmpegPublishes)
{
    if (!NginxRtmpServer::available() || !QFile::exists(ffmpeg))
        GTEST_SKIP() << "nginx with the RTMP module or ffmpeg is not installed";
    NginxRtmpServer nginx;
    QString error;
    ASSERT_TRUE(nginx.start(&error)) << error.toStdString();

    // The name is the stream name on both the playing and publishing side, as well as the trace
    // label.
    struct Case {
        const char* name;
        QStringList codecs;
    };
    const Case cases[] = {
        { "h263-speex", { "-c:v", "flv", "-c:a", "libspeex", "-ar", "16000", "-ac", "1" } },
        { "h264-aac",
            { "-c:v", "libx264", "-profile:v", "baseline", "-pix_fmt", "yuv420p", "-tune",
                "zerolatency", "-c:a", "aac", "-ar", "44100", "-ac", "2" } },
        { "h263-mp3", { "-c:v", "flv", "-c:a", "libmp3lame", "-ar", "22050", "-ac", "1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the receiver, so the receiver goes first at the end of a case, while the
        // connection that made its stream still exists.
        RtmpConnection connection;
        std::unique_ptr<StreamReceiver> receiver;
        QList<QSize> sizes;
        int pictures = 0;
        double loudest = 0;
        QObject::connect(&connection, &RtmpConnection::status, [&](const QString& code) {
            if (code != RtmpStatus::ConnectSuccess)
                return;
            RtmpStream* stream = connection.createStream();
            receiver = std::make_unique<StreamReceiver>(stream);
            QObject::connect(receiver.get(), &StreamReceiver::pictureSizeChanged,
                [&](QSize size) { sizes.append(size); });
            QObject::connect(
                receiver.get(), &StreamReceiver::pictureReady, [&](const QImage& picture) {
                    ++pictures;
                    EXPECT_FALSE(picture.isNull());
                    // The peak is sampled only when a picture arrives, so sound without pictures
                    // never satisfies the wait below.
                    loudest = std::max(loudest, receiver->peak());
                });
            stream->setBufferTime(0);
            stream->play(c.name);
        });
        connection.connectToServer(nginx.address());
        ASSERT_TRUE(waitUntil([&] { return bool(receiver); }));

        QProcess publisher;
        publisher.setProcessChannelMode(QProcess::MergedChannels);
        // "-re" paces the test picture at its own 15 frames a second, and 20 seconds of output
        // outlast the 15-second wait.
        publisher.start(ffmpeg,
            QStringList { "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                "testsrc=size=320x240:rate=15", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=44100", "-t", "20" }
                + c.codecs + QStringList { "-f", "flv", nginx.address() + '/' + c.name });
        ASSERT_TRUE(publisher.waitForStarted());
        // The result is kept instead of asserted here, so that ffmpeg is stopped first and its
        // output can be shown on failure.
        const bool played = waitUntil([&] { return pictures >= 15 && loudest > 0.05; }, 15000);
        publisher.kill();
        publisher.waitForFinished();
        ASSERT_TRUE(played) << pictures << " pictures, peak " << loudest << "\n"
                            << publisher.readAll().toStdString();
        // Comparing the whole list also demands that the size is announced exactly once, not again
        // with later pictures.
        EXPECT_EQ(sizes, QList<QSize> { QSize(320, 240) });
        EXPECT_EQ(receiver->pictureSize(), QSize(320, 240));
    }
}
