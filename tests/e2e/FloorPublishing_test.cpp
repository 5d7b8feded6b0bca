// A participant in a room of the local room is given the floor by the host; its
// publisher sends camera and microphone through nginx, where ffprobe reads them. A Player
// shows what ffmpeg publishes, and the own-id Player shows the local camera.
#include "app/Vantorix.h"
#include "components/Player/Player.h"
#include "media/CaptureRegistry.h"
#include "media/StreamReceiver.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "platform/ViewNavigator.h"
#include "support/LocalRoom.h"
#include "support/NginxRtmpServer.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingWebView.h"
#include "support/RoomWatcher.h"
#include "support/StreamProbe.h"
#include "support/Wait.h"
#include "util/Base64.h"
#include "views/ClassroomNavigation.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {
const QString ffmpeg = QStringLiteral("/usr/bin/ffmpeg");

// Each test gets its own nginx and local room, started in SetUp. Only the first test opens the
// whole application, through enterRoom; the other two build Player widgets directly and need just
// the address left in App::rtmp.
class FloorThroughNginx : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip returns from SetUp before anything is started, yet GoogleTest still calls
        // TearDown, which therefore has to work with a null m_app and servers that never ran.
        if (!NginxRtmpServer::available() || !QFile::exists(ffmpeg))
            GTEST_SKIP() << "nginx with the RTMP module or ffmpeg is not installed";
        Model::resetForTests();
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
        m_device.setGranted(DeviceServices::Permission::Camera, true);
        m_device.setGranted(DeviceServices::Permission::Microphone, true);
        QString error;
        ASSERT_TRUE(m_nginx.start(&error)) << error.toStdString();
        ASSERT_TRUE(m_room.start());
        // The address is read only after start has succeeded. The Player tests copy this value
        // into the record of every Player they build.
        App::rtmp = m_nginx.address();
    }
    void TearDown() override
    {
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        // Already null for tests that never enter a room or that have closed the application
        // themselves; resetting it again does nothing.
        m_app.reset();
        // Events still queued by the closed application run here, before the capture mode and the
        // model are put back underneath them.
        runEventLoop(50);
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
        Model::resetForTests();
    }

    // The ASSERT_TRUE at the end leaves only this function, not the calling test. The caller
    // notices a failed entry when its own wait for the joined user 7 runs out.
    void enterRoom(const QString& room)
    {
        m_app = std::make_unique<Vantorix>();
        m_app->resize(800, 480);
        m_app->show();
        m_app->start();
        // The names travel as Base64 of their UTF-8 bytes because the link is plain text with &
        // and = as separators. The id 7 is the account the test later looks up among the joined
        // users.
        m_app->doInvokeEvent({ QStringLiteral("vantorix://action=gotomeeting&id=7&username=%1"
                                              "&title=%2&role=3&room=%3")
                                   .arg(Base64::encodeUtf8(QStringLiteral("小明")),
                                       Base64::encodeUtf8(QStringLiteral("课")), room),
            QStringLiteral("ignored") });
        ASSERT_TRUE(waitUntil(
            [&] { return ClassroomNavigation::isClassroom(m_app->navigator().activeView()); }));
    }

    NginxRtmpServer m_nginx;
    LocalRoom m_room;
    RecordingDeviceServices m_device;
    RecordingWebView::Install m_web;
    std::unique_ptr<Vantorix> m_app;
};
} // namespace

TEST_F(FloorThroughNginx, AParticipantGivenTheFloorIsPublishedInTheRoomsFormat)
{
    // An empty profile means that neither profile and level are checked, as for h263.
    struct Case {
        const char* code;
        const char* codec;
        const char* profile;
    };
    // Entering a room again would end the visit; each codec gets a room of its own.
    for (const Case& c : { Case { "h263", "flv1", "" }, Case { "h264", "h264", "Baseline" } }) {
        SCOPED_TRACE(c.code);
        // Set before enterRoom, so the application is created with the codec of this round already
        // chosen.
        App::code = QString::fromLatin1(c.code);
        const QString room = QStringLiteral("room-%1").arg(c.code);
        // The host is connected before the participant enters, so it is there to hear of the
        // arrival.
        RoomWatcher host(m_room.wsPort(), room, QStringLiteral("900"));
        ASSERT_TRUE(host.waitOpen());
        enterRoom(room);
        ASSERT_TRUE(waitUntil([&] { return host.user("joined", "7").has_value(); }));
        // This id has two uses: it addresses the changeuserfields message, and it is the name of
        // the stream the participant publishes, probed below as address/id.
        const QString id = User::id.get();
        host.send({ { "action", "changeuserfields" }, { "id", id }, { "keys", "video,mic" },
            { "values", "on,on" } });

        const QJsonObject probed = StreamProbe::probe(m_nginx.address() + '/' + id);
        // Checked first, since reading from an empty object yields empty strings and zeros, and
        // the failures below would then point at the wrong cause.
        ASSERT_FALSE(probed.isEmpty()) << "ffprobe gave no answer";
        const QJsonObject video = StreamProbe::streamOfType(probed, "video");
        const QJsonObject audio = StreamProbe::streamOfType(probed, "audio");
        EXPECT_EQ(video.value("codec_name").toString(), c.codec);
        if (*c.profile) {
            EXPECT_TRUE(video.value("profile").toString().contains(c.profile))
                << video.value("profile").toString().toStdString();
            // ffprobe reports an H.264 level times ten, so 31 is level 3.1.
            EXPECT_EQ(video.value("level").toInt(), 31);
        }
        EXPECT_EQ(video.value("width").toInt(), 640);
        EXPECT_EQ(video.value("height").toInt(), 480);
        EXPECT_EQ(audio.value("codec_name").toString(), "speex");
        // ffprobe writes the sample rate as a JSON string but the channel count as a number, hence
        // toString here and toInt below.
        EXPECT_EQ(audio.value("sample_rate").toString(), "16000");
        EXPECT_EQ(audio.value("channels").toInt(), 1);

        // Taking the floor back ends the stream.
        host.send({ { "action", "changeuserfields" }, { "id", id }, { "keys", "video,mic" },
            { "values", "off,off" } });
        // The probe must wait until the participant itself has taken in the change; before that
        // the stream may rightly still be running.
        ASSERT_TRUE(waitUntil([&] { return User::video.get() == "off"; }));
        EXPECT_TRUE(
            StreamProbe::streamOfType(StreamProbe::probe(m_nginx.address() + '/' + id), "video")
                .isEmpty());
        // Closed before the next round, because make_unique in enterRoom would otherwise build the
        // new application while the old one is still alive.
        m_app.reset();
        runEventLoop(100);
    }
}

TEST_F(FloorThroughNginx, PlayersShowAPublishedStreamAndTheOwnCamera)
{
    QWidget box;
    box.resize(320, 240);
    box.show();
    // A Player whose record has this id shows the local camera; another id, such as u5, is played
    // from the server.
    User::id = QStringLiteral("me");
    const QJsonObject noDevice { { "video", false }, { "device_index", 0 } };
    auto remote = std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() },
        { "streamname", "lesson" }, { "id", "u5" }, { "title", "u5" }, { "volume", 0 } });
    // Created before ffmpeg starts, so the Player also has to cope with a stream that appears
    // later. The box is its parent and deletes it.
    auto* player
        = new Player(remote, noDevice, { { "audio", false } }, Player::Source::Participant, &box);
    player->setBoxSize(320, 240);
    player->show();

    QProcess publisher;
    publisher.setProcessChannelMode(QProcess::MergedChannels);
    // -re sends at the real frame rate, and the 20 seconds of -t outlast the 15 second wait for a
    // picture.
    publisher.start(ffmpeg,
        { "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
            "testsrc=size=640x480:rate=15", "-t", "20", "-c:v", "flv", "-f", "flv",
            m_nginx.address() + "/lesson" });
    ASSERT_TRUE(publisher.waitForStarted());
    // Kept in a variable so that ffmpeg is stopped and its output complete before a failure is
    // reported with it.
    const bool shown = waitUntil([&] { return !player->picture().isNull(); }, 15000);
    publisher.kill();
    publisher.waitForFinished();
    ASSERT_TRUE(shown) << publisher.readAll().toStdString();
    // Converted once, straight to the box it is painted in.
    EXPECT_EQ(player->picture().size(), QSize(320, 240));
    // Follows from the volume 0 in the record.
    EXPECT_FALSE(player->receiver()->isAudible());

    auto own = std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() },
        { "streamname", "me" }, { "id", "me" }, { "title", "me" }, { "volume", 0 } });
    auto* preview
        = new Player(own, noDevice, { { "audio", false } }, Player::Source::Participant, &box);
    preview->show();
    ASSERT_TRUE(waitUntil([&] { return !preview->picture().isNull(); }));
    EXPECT_EQ(preview->state(), Player::State::LocalPreview);
    // The preview opens no connection to nginx, so there is no receiver.
    EXPECT_EQ(preview->receiver(), nullptr);
}

// A tile and its copy play one stream on two connections and decode it once, each
// given pictures at its own size; when the first goes, the other plays on by itself.
TEST_F(FloorThroughNginx, PlayersOfOneStreamShareItsDecoding)
{
    QWidget box;
    box.resize(320, 240);
    box.show();
    User::id = QStringLiteral("me");
    const QJsonObject noDevice { { "video", false }, { "device_index", 0 } };
    // Every call builds a new record, so the two Players have only the stream name in common, not
    // a configuration object.
    const auto make = [&](QSize size) {
        auto config = std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() },
            { "streamname", "shared" }, { "id", "u6" }, { "title", "u6" }, { "volume", 0 } });
        auto* player = new Player(
            config, noDevice, { { "audio", false } }, Player::Source::Participant, &box);
        player->setBoxSize(size.width(), size.height());
        player->show();
        return player;
    };
    auto* tile = make({ 320, 240 });
    auto* copy = make({ 160, 120 });

    QProcess publisher;
    publisher.setProcessChannelMode(QProcess::MergedChannels);
    // With 15 frames a second, -g 15 gives a key frame each second, so a connection that joins
    // late soon has a picture to start from.
    publisher.start(ffmpeg,
        { "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
            "testsrc=size=640x480:rate=15", "-t", "20", "-c:v", "flv", "-g", "15", "-f", "flv",
            m_nginx.address() + "/shared" });
    ASSERT_TRUE(publisher.waitForStarted());
    const bool shown
        = waitUntil([&] { return !tile->picture().isNull() && !copy->picture().isNull(); }, 15000);
    ASSERT_TRUE(shown) << publisher.readAll().toStdString();
    EXPECT_EQ(tile->picture().size(), QSize(320, 240));
    EXPECT_EQ(copy->picture().size(), QSize(160, 120));
    // Compares addresses: both receivers must refer to the very same decoder object.
    EXPECT_EQ(&tile->receiver()->decoder(), &copy->receiver()->decoder());

    // Deleting a child by hand also takes it out of the box, which then deletes only the copy.
    delete tile;
    int after = 0;
    // Connected after the deletion, so only pictures that arrive without the first tile are
    // counted. Five are asked for, as a single one could be left over from before.
    QObject::connect(copy->receiver(), &StreamReceiver::pictureReady, [&] { ++after; });
    const bool playsOn = waitUntil([&] { return after >= 5; }, 10000);
    publisher.kill();
    publisher.waitForFinished();
    EXPECT_TRUE(playsOn);
    EXPECT_EQ(copy->picture().size(), QSize(160, 120));
}
