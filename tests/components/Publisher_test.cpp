#include "components/Publisher/Publisher.h"
#include "media/CaptureRegistry.h"
#include "model/App.h"
#include "model/Model.h"
#include "rtmp/RtmpStatus.h"

#include "support/RtmpScriptedServer.h"
#include "support/RtmpWire.h"
#include "support/SyntheticDevices.h"
#include "support/Wait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// The publish flag decides just the attachment at the start; with false the camera is still
// configured, which lets "opencamera" attach it later. The size is text and becomes numbers in the
// metadata: "640x480" gives width 640 and height 480.
QJsonObject videoRecord(bool publish, const QString& size = QStringLiteral("640x480"))
{
    return { { "video", true }, { "publish", publish }, { "device_index", "0" },
        { "device_name", "camera" }, { "size", size }, { "fps", 15 }, { "keyFrameInterval", 25 },
        { "videoquality", 80 }, { "bitrate", 0 } };
}

QJsonObject audioRecord(bool publish)
{
    return { { "audio", true }, { "publish", publish }, { "device_index", "0" },
        { "device_name", "mic" }, { "encodeQuality", 6 } };
}

// A publisher held by a test is destroyed at the end of the test body, before these members, so
// the server and the devices outlive it. The devices reference points into synthetic and must stay
// declared after it.
class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override { App::rtmp = server.address(); }

    std::unique_ptr<Publisher> make(
        bool camera, bool microphone, const QString& size = QStringLiteral("640x480"))
    {
        auto publisher = std::make_unique<Publisher>(App::rtmp.get(), QStringLiteral("u42"),
            videoRecord(camera, size), audioRecord(microphone));
        publisher->setBoxSize(0, 0);
        return publisher;
    }

    // Waits for "publish" and answers it as a server that starts publishing.
    bool startPublishing()
    {
        // The messages of a client that left stay until the next one connects.
        if (!waitUntil([&] {
                return server.hasClient() && !RtmpWire::commandsNamed(server, "publish").isEmpty();
            }))
            return false;
        // A time-out is reported through the result, since the ASSERT macros of GoogleTest cannot
        // be used in a function that returns a value. Callers wrap the call in ASSERT_TRUE
        // instead.
        server.sendStatus(1, RtmpStatus::PublishStart);
        return true;
    }

    SyntheticDevices synthetic;
    RecordingDeviceServices& devices = synthetic.services;
    RtmpScriptedServer server;
};

} // namespace

TEST_F(PublisherTest, TakesThePushAddressAndPublishesWithTheMetadataAfterTheStart)
{
    auto publisher = make(true, true);
    EXPECT_EQ(publisher->rtmp(), server.address());
    EXPECT_EQ(publisher->streamname(), "u42");
    EXPECT_EQ(publisher->state(), Publisher::State::Created);
    runEventLoop(200);
    EXPECT_EQ(server.clientCount(), 0); // nothing before it is shown

    publisher->show();
    ASSERT_TRUE(startPublishing());
    EXPECT_EQ(
        server.commandNames().mid(0, 3), (QStringList { "connect", "createStream", "publish" }));
    const RtmpCommand publish = RtmpWire::commandsNamed(server, "publish").first();
    EXPECT_EQ(publish.argument(0).toString(), "u42");
    EXPECT_EQ(publish.argument(1).toString(), "live");
    ASSERT_TRUE(
        waitUntil([&] { return !RtmpWire::dataMessagesNamed(server, "@setDataFrame").isEmpty(); }));
    // The data message holds three values: "@setDataFrame" at 0, the handler name at 1 and the
    // object with the properties at 2.
    const QList<Amf0Value> metadata = RtmpWire::dataMessagesNamed(server, "@setDataFrame").first();
    EXPECT_EQ(metadata.value(1).toString(), "onMetaData");
    EXPECT_EQ(metadata.value(2).property("width").toNumber(), 640);
    EXPECT_EQ(metadata.value(2).property("height").toNumber(), 480);
    EXPECT_EQ(metadata.value(2).property("duration").toNumber(), 0);
    EXPECT_EQ(metadata.value(2).property("filesize").toNumber(), 0);
    EXPECT_EQ(publisher->state(), Publisher::State::Publishing);
    // A repeated start on the same stream carries the metadata again.
    server.sendStatus(1, RtmpStatus::PublishStart);
    ASSERT_TRUE(waitUntil(
        [&] { return RtmpWire::dataMessagesNamed(server, "@setDataFrame").size() == 2; }));
}

// Runs one publisher per case on the same server. The expectations compare "more than none" with
// the flag of the case, so the same line checks that attached media arrive and that detached media
// do not.
TEST_F(PublisherTest, AttachedDevicesDecideTheMediaOnTheWire)
{
    struct Case {
        const char* name;
        bool camera;
        bool microphone;
    };
    for (const Case& c : { Case { "video only", true, false }, Case { "mic only", false, true },
             Case { "both", true, true } }) {
        SCOPED_TRACE(c.name);
        auto publisher = make(c.camera, c.microphone, QStringLiteral("320x240"));
        publisher->show();
        ASSERT_TRUE(startPublishing());
        // Waits just for the media of the case; the 300 ms after it give a medium that should be
        // absent time to show up.
        ASSERT_TRUE(waitUntil([&] {
            return (!c.camera || RtmpWire::countOfType(server, RtmpMessage::Video) >= 5)
                && (!c.microphone || RtmpWire::countOfType(server, RtmpMessage::Audio) >= 10);
        }));
        runEventLoop(300);
        EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Video) > 0, c.camera);
        EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Audio) > 0, c.microphone);
        // Only what is attached is captured.
        EXPECT_EQ(publisher->isCameraCapturing(), c.camera);
        EXPECT_EQ(publisher->isMicrophoneCapturing(), c.microphone);
        // The metadata carries the configured size whenever a camera could be attached.
        const auto metadata = RtmpWire::dataMessagesNamed(server, "@setDataFrame");
        ASSERT_EQ(metadata.size(), 1);
        EXPECT_EQ(metadata.first().value(2).property("width").toNumber(), 320);
        publisher.reset();
        // The old client has to be gone before the next round, or startPublishing() could find its
        // publish and answer the wrong connection.
        ASSERT_TRUE(waitUntil([&] { return !server.hasClient(); }));
    }
}

TEST_F(PublisherTest, CommunionAttachesAndDetachesOnTheLiveStreamWithoutPublishingAgain)
{
    auto publisher = make(true, false);
    publisher->show();
    ASSERT_TRUE(startPublishing());
    ASSERT_TRUE(waitUntil([&] { return RtmpWire::countOfType(server, RtmpMessage::Video) >= 3; }));
    EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Audio), 0);

    publisher->communion("openmic");
    ASSERT_TRUE(waitUntil([&] { return RtmpWire::countOfType(server, RtmpMessage::Audio) >= 10; }));
    // Only what is attached is captured: once detached, nothing holds the camera.
    std::weak_ptr<VideoSource> camera = CaptureRegistry::camera(0);
    ASSERT_FALSE(camera.expired());
    publisher->communion("closecamera");
    EXPECT_TRUE(camera.expired());
    EXPECT_FALSE(publisher->isCameraCapturing());
    // Pictures the encoder held when the camera went may still arrive; the sound, which
    // shares the connection and is captured in real time, shows when they have.
    const auto audioGrows = [&](int by) {
        const int from = RtmpWire::countOfType(server, RtmpMessage::Audio);
        return waitUntil(
            [&] { return RtmpWire::countOfType(server, RtmpMessage::Audio) >= from + by; });
    };
    ASSERT_TRUE(audioGrows(25));
    const int videoAfterClose = RtmpWire::countOfType(server, RtmpMessage::Video);
    ASSERT_TRUE(audioGrows(25));
    EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Video), videoAfterClose);
    publisher->communion("nonsense");
    publisher->communion();
    EXPECT_EQ(RtmpWire::commandsNamed(server, "publish").size(), 1);
    EXPECT_EQ(server.clientCount(), 1);
}

// A host's "closecamera" must survive a network blip: the reconnection attaches what the
// commands left attached, not what the construction said, and sends the metadata again.
TEST_F(PublisherTest, ReconnectsASecondLaterWithTheCurrentAttachState)
{
    auto publisher = make(true, true);
    publisher->show();
    ASSERT_TRUE(startPublishing());
    publisher->communion("closecamera");
    server.dropClient();
    // Started right after the drop, so the time covers the whole delay. The retry is due after one
    // second, and 900 to 1800 ms allows for timer tolerance and the connection itself.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return publisher->state() == Publisher::State::Waiting; }));
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 2; }, 3000));
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LE(clock.elapsed(), 1800);
    ASSERT_TRUE(startPublishing());
    ASSERT_TRUE(
        waitUntil([&] { return !RtmpWire::dataMessagesNamed(server, "@setDataFrame").isEmpty(); }));
    // Ten audio messages show that media flow on the new connection, which gives the video count
    // of 0 its meaning. Frames of the first connection are no longer in the log.
    ASSERT_TRUE(waitUntil([&] { return RtmpWire::countOfType(server, RtmpMessage::Audio) >= 10; }));
    EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Video), 0);
    EXPECT_FALSE(publisher->isCameraCapturing());
}

// The publisher starts with the microphone alone, and the two commands turn that round while no
// stream exists yet. They must outlast the failed attempt, so that the first publish sends video
// and no audio.
TEST_F(PublisherTest, CommandWhileConnectingDecidesTheFirstPublish)
{
    server.setMode(RtmpScriptedServer::Mode::SilentConnect);
    auto publisher = make(false, true);
    publisher->show();
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 1; }));
    publisher->communion("opencamera");
    publisher->communion("closemic");
    // The mode has to change before the drop, or the retry might meet a silent server again.
    server.setMode(RtmpScriptedServer::Mode::Answer);
    server.dropClient(); // the attempt fails; the next one is answered
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 2; }, 3000));
    ASSERT_TRUE(startPublishing());
    ASSERT_TRUE(waitUntil([&] { return RtmpWire::countOfType(server, RtmpMessage::Video) >= 3; }));
    EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Audio), 0);
}

TEST_F(PublisherTest, AnErrorStatusOnPublishingClosesAndRetries)
{
    auto publisher = make(true, false);
    publisher->show();
    ASSERT_TRUE(waitUntil([&] { return !RtmpWire::commandsNamed(server, "publish").isEmpty(); }));
    // Built by hand to carry the level "error", as sendStatus() takes just a stream and a code.
    RtmpCommand status;
    status.name = "onStatus";
    status.arguments = { Amf0Value::object({ { "level", Amf0Value::string("error") },
        { "code", Amf0Value::string("NetStream.Publish.BadName") } }) };
    server.sendCommand(status, 1);
    ASSERT_TRUE(waitUntil([&] { return publisher->state() == Publisher::State::Waiting; }));
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 2; }, 3000));
    // A status of no interest, at the level "status", changes nothing.
    ASSERT_TRUE(waitUntil([&] { return !RtmpWire::commandsNamed(server, "publish").isEmpty(); }));
    server.sendStatus(1, "NetStream.Something.Else");
    runEventLoop(300);
    // The test sends no start status on this second connection, so reaching Publishing must not
    // depend on one.
    EXPECT_EQ(publisher->state(), Publisher::State::Publishing);
    EXPECT_EQ(server.clientCount(), 2);
}

TEST_F(PublisherTest, ConnectTimeOutIsRetriedLikeAFailure)
{
    server.setMode(RtmpScriptedServer::Mode::SilentConnect);
    auto publisher = make(true, true);
    QElapsedTimer clock;
    clock.start();
    publisher->show();
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 2; }, 15000));
    // The full wait is the connect time limit plus the one-second retry delay, hence the 900 ms on
    // top. The 15 s above must stay longer than that sum.
    EXPECT_GE(clock.elapsed(), Publisher::connectTimeoutMs + 900);
    EXPECT_LE(clock.elapsed(), Publisher::connectTimeoutMs + 3000);
}

TEST_F(PublisherTest, RemovalInEveryStateLeavesNoConnection)
{
    enum class When { Connecting, Publishing, Waiting };
    for (const When when : { When::Connecting, When::Publishing, When::Waiting }) {
        SCOPED_TRACE(int(when));
        server.setMode(when == When::Connecting ? RtmpScriptedServer::Mode::SilentConnect
                                                : RtmpScriptedServer::Mode::Answer);
        // The rounds share one server, so the count is compared with its value at the start of the
        // round.
        const int before = server.clientCount();
        QWidget container;
        container.show();
        auto* publisher = new Publisher(
            App::rtmp.get(), "u42", videoRecord(true), audioRecord(true), &container);
        publisher->show();
        ASSERT_TRUE(waitUntil([&] { return server.clientCount() == before + 1; }));
        if (when == When::Publishing) {
            ASSERT_TRUE(startPublishing());
            ASSERT_EQ(publisher->state(), Publisher::State::Publishing);
        } else if (when == When::Waiting) {
            server.dropClient();
            ASSERT_TRUE(waitUntil([&] { return publisher->state() == Publisher::State::Waiting; }));
        }
        // Taken off the display is the end, even though the object lives on.
        publisher->setParent(nullptr);
        EXPECT_EQ(publisher->state(), Publisher::State::Ended);
        ASSERT_TRUE(waitUntil([&] { return !server.hasClient(); }));
        publisher->show();
        // 1500 ms is longer than the one-second retry, so a timer left running would show up as
        // another client.
        runEventLoop(1500);
        EXPECT_EQ(server.clientCount(), before + 1);
        EXPECT_FALSE(server.hasClient());
        delete publisher;
    }
}

TEST_F(PublisherTest, MissingOrRefusedDevicesAreLeftOut)
{
    struct Case {
        const char* name;
        bool cameraAllowed;
        bool microphoneAllowed;
    };
    for (const Case& c :
        { Case { "no camera", false, true }, Case { "no microphone", true, false } }) {
        SCOPED_TRACE(c.name);
        // Both permissions are set in each round, so the second one gives back the camera that the
        // first one refused.
        devices.setGranted(DeviceServices::Permission::Camera, c.cameraAllowed);
        devices.setGranted(DeviceServices::Permission::Microphone, c.microphoneAllowed);
        auto publisher = make(true, true);
        EXPECT_EQ(publisher->getEnhancedMic(0, true) != nullptr, c.microphoneAllowed);
        EXPECT_EQ(publisher->getEnhancedMic(5), nullptr); // past the last microphone
        publisher->show();
        ASSERT_TRUE(startPublishing());
        ASSERT_TRUE(waitUntil([&] {
            return RtmpWire::countOfType(
                       server, c.cameraAllowed ? RtmpMessage::Video : RtmpMessage::Audio)
                >= 5;
        }));
        runEventLoop(300);
        EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Video) > 0, c.cameraAllowed);
        EXPECT_EQ(RtmpWire::countOfType(server, RtmpMessage::Audio) > 0, c.microphoneAllowed);
        // Without a usable camera there is no metadata at all.
        EXPECT_EQ(RtmpWire::dataMessagesNamed(server, "@setDataFrame").isEmpty(), !c.cameraAllowed);
        publisher.reset();
        ASSERT_TRUE(waitUntil([&] { return !server.hasClient(); }));
    }
}

TEST_F(PublisherTest, AStraySuccessOnALiveConnectionPublishesNothingAgain)
{
    auto publisher = make(true, false);
    publisher->show();
    ASSERT_TRUE(startPublishing());
    for (int i = 0; i < 20; ++i)
        server.sendStatus(0, RtmpStatus::ConnectSuccess);
    // A marker behind them: once its answer is on the wire, every success has been read.
    server.sendStatus(1, RtmpStatus::PublishStart);
    ASSERT_TRUE(waitUntil(
        [&] { return RtmpWire::dataMessagesNamed(server, "@setDataFrame").size() == 2; }));
    EXPECT_EQ(RtmpWire::commandsNamed(server, "createStream").size(), 1);
    EXPECT_EQ(RtmpWire::commandsNamed(server, "publish").size(), 1);
    EXPECT_EQ(publisher->state(), Publisher::State::Publishing);
}
