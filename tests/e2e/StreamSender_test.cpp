#include "support/NginxRtmpServer.h"
#include "support/RtmpTestClient.h"
#include "support/StreamProbe.h"
#include "support/Wait.h"

#include "media/CaptureRegistry.h"
#include "media/FlvVideoTag.h"
#include "media/StreamSender.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::waitUntil;

namespace {

const QString ffprobe = QStringLiteral("/usr/bin/ffprobe");

// Our sender on a connection of its own, publishing the synthetic camera and microphone.
struct Publisher {
    // The callback builds the sender once the client hands it a stream, and sets up the sources
    // before publishing. It captures copies of the settings and name, so it does not depend on the
    // constructor's arguments still being alive. Without attachCamera the camera is still set on
    // the sender, ready for a later attachCamera() call.
    Publisher(const QString& address, const QString& name, const VideoEncoderSettings& video,
        bool attachCamera = true)
        : client(address, [=, this](RtmpStream* stream) {
            sender = std::make_unique<StreamSender>(stream, video, 6);
            sender->setCamera(CaptureRegistry::camera());
            sender->setMicrophone(CaptureRegistry::microphone());
            if (attachCamera)
                sender->attachCamera();
            sender->attachMicrophone();
            stream->publish(name);
        })
    {
    }

    // Must stay above the client: members are built in order, so this pointer already exists when
    // the client's callback assigns it.
    std::unique_ptr<StreamSender> sender;
    RtmpTestClient client;
};

using StreamProbe::probe;
using StreamProbe::streamOfType;

} // namespace

class StreamSenderThroughNginx : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!NginxRtmpServer::available())
            GTEST_SKIP() << "nginx with the RTMP module is not installed";
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    }
    // The synthetic setting is static and outlives the fixture, so it is put back for whatever
    // test runs next.
    void TearDown() override
    {
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
    }

    // A failed assertion here only returns from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void start(NginxRtmpServer::Options options = {})
    {
        nginx = std::make_unique<NginxRtmpServer>(options);
        QString error;
        ASSERT_TRUE(nginx->start(&error)) << error.toStdString();
    }

    std::unique_ptr<NginxRtmpServer> nginx;
};

TEST_F(StreamSenderThroughNginx, AnIndependentPeerReadsOurCodecsSizeAndMetadata)
{
    if (!QFile::exists(ffprobe))
        GTEST_SKIP() << "ffprobe is not installed";
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        VideoEncoderSettings::Codec codec;
        QSize size;
        const char* codecName;
        const char* profile;
    };
    // The empty profile is a filler: profile and level are compared for H.264 only.
    const Case cases[] = {
        { VideoEncoderSettings::Codec::SorensonH263, { 320, 240 }, "flv1", "" },
        { VideoEncoderSettings::Codec::H264, { 640, 480 }, "h264", "Constrained Baseline" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codecName);
        VideoEncoderSettings video;
        video.codec = c.codec;
        video.size = c.size;
        // The codec name doubles as the stream name, which keeps the two cases apart on the shared
        // server.
        Publisher publisher(nginx->address(), c.codecName, video);
        ASSERT_TRUE(publisher.client.waitForStatus(RtmpStatus::PublishStart));

        const QJsonObject probed = probe(nginx->address() + '/' + c.codecName);
        ASSERT_FALSE(probed.isEmpty()) << "ffprobe gave no answer";
        const QJsonObject picture = streamOfType(probed, "video");
        EXPECT_EQ(picture.value("codec_name").toString(), c.codecName);
        EXPECT_EQ(picture.value("width").toInt(), c.size.width());
        EXPECT_EQ(picture.value("height").toInt(), c.size.height());
        if (c.codec == VideoEncoderSettings::Codec::H264) {
            EXPECT_EQ(picture.value("profile").toString(), c.profile);
            // ffprobe reports the H.264 level times ten, so 31 is level 3.1.
            EXPECT_EQ(picture.value("level").toInt(), 31);
        }
        const QJsonObject sound = streamOfType(probed, "audio");
        EXPECT_EQ(sound.value("codec_name").toString(), "speex");
        // ffprobe writes the sample rate as a JSON string but the channel count as a number, hence
        // the different conversions.
        EXPECT_EQ(sound.value("sample_rate").toString(), "16000");
        EXPECT_EQ(sound.value("channels").toInt(), 1);
        // nginx rebuilds the metadata for its players from ours: nothing but our
        // "onMetaData" tells it the size of an H.263 picture.
        const QJsonObject tags = probed.value("format").toObject().value("tags").toObject();
        // Tag values are strings too, and toInt() directly on a JSON string would give 0.
        EXPECT_EQ(tags.value("displayWidth").toString().toInt(), c.size.width());
        EXPECT_EQ(tags.value("displayHeight").toString().toInt(), c.size.height());
    }
}

TEST_F(StreamSenderThroughNginx, MetadataIsOurFourFieldsWithTheCameraSize)
{
    // The exact comparison below needs the sender's own metadata to reach the player, not a set
    // rebuilt by nginx.
    ASSERT_NO_FATAL_FAILURE(start({ .copyMetadata = true }));
    VideoEncoderSettings video;
    video.size = { 320, 240 };
    Publisher publisher(nginx->address(), "lesson", video);
    ASSERT_TRUE(publisher.client.waitForStatus(RtmpStatus::PublishStart));
    RtmpTestClient player(nginx->address(), [](RtmpStream* stream) { stream->play("lesson"); });
    ASSERT_TRUE(waitUntil([&] { return !player.data.isEmpty() && !player.video.isEmpty(); }));

    const Amf0Value metadata = player.metadata();
    ASSERT_EQ(metadata.type(), Amf0Value::Type::Object);
    // Equality with the whole object also fails on an extra field, not just on a wrong or absent
    // one.
    EXPECT_EQ(metadata,
        Amf0Value::object(
            { { "duration", Amf0Value::number(0) }, { "width", Amf0Value::number(320) },
                { "height", Amf0Value::number(240) }, { "filesize", Amf0Value::number(0) } }));
    // The camera was given the encoder's mode.
    EXPECT_EQ(publisher.sender->camera()->size(), QSize(320, 240));
}

TEST_F(StreamSenderThroughNginx, SourcesAreAttachedAndDetachedOnTheLiveStream)
{
    ASSERT_NO_FATAL_FAILURE(start({ .copyMetadata = true }));
    // The microphone alone: the camera is opened but not attached.
    Publisher publisher(nginx->address(), "lesson", VideoEncoderSettings {}, false);
    ASSERT_TRUE(publisher.client.waitForStatus(RtmpStatus::PublishStart));
    RtmpTestClient player(nginx->address(), [](RtmpStream* stream) { stream->play("lesson"); });
    ASSERT_TRUE(waitUntil([&] { return player.audio.size() >= 10; }));
    EXPECT_TRUE(player.video.isEmpty());
    EXPECT_EQ(player.metadata().property("width").toNumber(), 640);
    EXPECT_EQ(player.metadata().property("height").toNumber(), 480);

    StreamSender& sender = *publisher.sender;
    sender.attachCamera();
    ASSERT_TRUE(waitUntil([&] { return player.video.size() >= 5; }));
    const std::optional<FlvVideoTag::Parsed> first = FlvVideoTag::parse(player.video.first().first);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->codec, FlvVideoTag::SorensonH263);
    EXPECT_TRUE(first->isKeyFrame());
    EXPECT_EQ(publisher.client.streamStatuses.count(RtmpStatus::PublishStart), 1);

    // Audio and video share one clock that starts with publishing.
    const quint32 lastAudio = player.audio.last().second;
    const quint32 lastVideo = player.video.last().second;
    EXPECT_LT(std::abs(qint64(lastAudio) - qint64(lastVideo)), 500);
    EXPECT_LT(lastVideo, 30000u);

    // What was on its way when a source was detached may still arrive, however slow the
    // machine; what was made after it may not. The stream's own clock tells them apart:
    // once the other source has carried the stream a second past the newest tag seen at
    // the detach, no tag of the detached one is newer than that.
    using Tags = QList<QPair<QByteArray, quint32>>;
    const auto newest = [](const Tags& tags) { return tags.isEmpty() ? 0u : tags.last().second; };
    const auto newerThan = [](const Tags& tags, quint32 bound) {
        return std::count_if(
            tags.begin(), tags.end(), [&](const auto& tag) { return tag.second > bound; });
    };
    sender.detachMicrophone();
    const quint32 microphoneBound = std::max(newest(player.audio), newest(player.video)) + 1000;
    ASSERT_TRUE(waitUntil([&] { return newest(player.video) > microphoneBound; }, 10000));
    EXPECT_EQ(newerThan(player.audio, microphoneBound), 0);

    sender.detachCamera();
    sender.attachMicrophone();
    const quint32 cameraBound = std::max(newest(player.audio), newest(player.video)) + 1000;
    ASSERT_TRUE(waitUntil([&] { return newest(player.audio) > cameraBound; }, 10000));
    EXPECT_EQ(newerThan(player.video, cameraBound), 0);
}
