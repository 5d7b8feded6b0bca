#include "support/NginxRtmpServer.h"
#include "support/RtmpTestClient.h"
#include "support/Wait.h"

#include "rtmp/RtmpConnection.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {

// Dummy FLV tag bodies: Sorenson H.263 key and inter frames, Speex audio.
QByteArray videoBody(int frame)
{
    return QByteArray(1, frame % 15 == 0 ? '\x12' : '\x22')
        + QByteArray(500 + frame, char('a' + frame % 26));
}

QByteArray audioBody(int frame)
{
    return QByteArray(1, '\xb6') + QByteArray(40, char(frame));
}

} // namespace

class NginxRtmp : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!NginxRtmpServer::available())
            GTEST_SKIP() << "nginx with the RTMP module is not installed";
    }
};

TEST_F(NginxRtmp, PublishedStreamIsPlayedBackByASecondConnection)
{
    NginxRtmpServer nginx(NginxRtmpServer::Options { .idleStreams = true, .statistics = true });
    QString error;
    ASSERT_TRUE(nginx.start(&error)) << error.toStdString();

    RtmpTestClient player(nginx.address(), [](RtmpStream* stream) {
        stream->setBufferTime(0);
        stream->play(QStringLiteral("lesson?sign=abc"));
    });
    ASSERT_TRUE(player.waitForStatus(RtmpStatus::PlayStart))
        << player.streamStatuses.join(' ').toStdString();

    RtmpTestClient publisher(nginx.address(),
        [](RtmpStream* stream) { stream->publish(QStringLiteral("lesson?sign=abc")); });
    ASSERT_TRUE(publisher.waitForStatus(RtmpStatus::PublishStart))
        << publisher.streamStatuses.join(' ').toStdString();
    publisher.stream->sendMetaData(
        Amf0Value::object({ { QStringLiteral("duration"), Amf0Value::number(0) },
            { QStringLiteral("width"), Amf0Value::number(640) },
            { QStringLiteral("height"), Amf0Value::number(480) },
            { QStringLiteral("filesize"), Amf0Value::number(0) } }));
    constexpr int frames = 45;
    for (int i = 0; i < frames; ++i) {
        publisher.stream->sendVideo(videoBody(i), quint32(i * 66));
        publisher.stream->sendAudio(audioBody(i), quint32(i * 66 + 10));
    }

    ASSERT_TRUE(waitUntil([&] {
        return player.video.size() == frames && player.audio.size() == frames;
    })) << player.video.size()
        << " video, " << player.audio.size() << " audio";
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(player.video[i].first, videoBody(i)) << i;
        EXPECT_EQ(player.audio[i].first, audioBody(i)) << i;
    }
    EXPECT_EQ(player.video.last().second - player.video.first().second, quint32((frames - 1) * 66));
    EXPECT_EQ(
        player.audio.last().second - player.video.first().second, quint32((frames - 1) * 66 + 10));

    // nginx hands our metadata on to the player as "onMetaData".
    const Amf0Value metadata = player.metadata();
    EXPECT_EQ(metadata.property(QStringLiteral("width")).toNumber(), 640);
    EXPECT_EQ(metadata.property(QStringLiteral("height")).toNumber(), 480);

    // The statistics page lists the stream (its name without the query) and both clients.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(
        QUrl(QStringLiteral("http://127.0.0.1:%1/stat").arg(nginx.statisticsPort()))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    const QByteArray stat = reply->readAll();
    reply->deleteLater();
    EXPECT_TRUE(stat.contains("<name>lesson</name>")) << stat.toStdString();
    EXPECT_TRUE(stat.contains("<nclients>2</nclients>")) << stat.toStdString();

    EXPECT_EQ(publisher.statuses, QStringList { RtmpStatus::ConnectSuccess });
    EXPECT_EQ(player.statuses, QStringList { RtmpStatus::ConnectSuccess });
}

TEST_F(NginxRtmp, ASecondPublisherOfTheSameNameGetsBadName)
{
    NginxRtmpServer nginx;
    QString error;
    ASSERT_TRUE(nginx.start(&error)) << error.toStdString();
    RtmpTestClient first(
        nginx.address(), [](RtmpStream* stream) { stream->publish(QStringLiteral("same")); });
    ASSERT_TRUE(first.waitForStatus(RtmpStatus::PublishStart));
    RtmpTestClient second(
        nginx.address(), [](RtmpStream* stream) { stream->publish(QStringLiteral("same")); });
    ASSERT_TRUE(second.waitForStatus(RtmpStatus::PublishBadName))
        << second.streamStatuses.join(' ').toStdString();
}

TEST_F(NginxRtmp, APlayerOfAnUnpublishedStreamGetsStreamNotFoundWithoutIdleStreams)
{
    NginxRtmpServer nginx(NginxRtmpServer::Options { .idleStreams = false });
    QString error;
    ASSERT_TRUE(nginx.start(&error)) << error.toStdString();
    RtmpTestClient player(
        nginx.address(), [](RtmpStream* stream) { stream->play(QStringLiteral("nobody")); });
    ASSERT_TRUE(player.waitForStatus(RtmpStatus::PlayStreamNotFound))
        << player.streamStatuses.join(' ').toStdString();
    ASSERT_TRUE(player.waitForStatus(RtmpStatus::ConnectClosed));
    EXPECT_EQ(
        player.statuses, (QStringList { RtmpStatus::ConnectSuccess, RtmpStatus::ConnectClosed }));
}

TEST_F(NginxRtmp, FfmpegPublishingIntoNginxReachesOurPlayer)
{
    const QString ffmpeg = QStringLiteral("/usr/bin/ffmpeg");
    if (!QFile::exists(ffmpeg))
        GTEST_SKIP() << "ffmpeg is not installed";
    NginxRtmpServer nginx;
    QString error;
    ASSERT_TRUE(nginx.start(&error)) << error.toStdString();
    RtmpTestClient player(
        nginx.address(), [](RtmpStream* stream) { stream->play(QStringLiteral("x")); });
    ASSERT_TRUE(player.waitForStatus(RtmpStatus::PlayStart));

    QProcess publisher;
    publisher.setProcessChannelMode(QProcess::MergedChannels);
    publisher.start(ffmpeg,
        { "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
            "testsrc=size=320x240:rate=15", "-t", "20", "-c:v", "flv", "-f", "flv",
            nginx.address() + QStringLiteral("/x") });
    ASSERT_TRUE(publisher.waitForStarted());
    const bool received = waitUntil([&] { return player.video.size() >= 10; }, 15000);
    publisher.kill();
    publisher.waitForFinished();
    ASSERT_TRUE(received) << publisher.readAll().toStdString();
    // Sorenson H.263: codec id 2 in the low nibble of each tag body's first byte.
    for (const auto& [body, ts] : std::as_const(player.video)) {
        ASSERT_FALSE(body.isEmpty());
        EXPECT_EQ(body[0] & 0x0F, 2);
    }
    EXPECT_EQ(player.video.first().first[0] >> 4, 1) << "the first frame is a key frame";
    EXPECT_GT(player.video.last().second, player.video.first().second);
}
