#include "components/Player/Player.h"
#include "media/CaptureRegistry.h"
#include "media/MediaPacket.h"
#include "media/StreamReceiver.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

#include "support/EncodedPictures.h"
#include "support/RtmpScriptedServer.h"
#include "support/RtmpWire.h"
#include "support/SyntheticDevices.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

const QJsonObject playerVideo { { "video", false }, { "device_index", 0 },
    { "device_name", "camera" } };
const QJsonObject playerAudio { { "audio", false }, { "device_name", "mic" } };

// Reads App::rtmp at the moment of the call, so it has to run after SetUp has stored the server
// address. The id doubles as the stream name, which makes a play of "u7" recognisable on the wire.
RecordPtr record(const QString& id, int volume = 100, bool toolbar = false)
{
    return std::make_shared<Record>(QJsonObject { { "rtmp", App::rtmp.get() }, { "streamname", id },
        { "id", id }, { "title", "Ada" }, { "volume", volume }, { "toolbar", toolbar } });
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App::rtmp = server.address();
        User::id = QStringLiteral("me");
        box.resize(320, 240);
        box.show();
    }

    // The returned player belongs to the box, so a test need not delete it. It starts hidden,
    // since Qt does not show a child added to a visible parent, and no connection starts before
    // show().
    Player* make(const RecordPtr& config, Player::Source source = Player::Source::Participant)
    {
        auto* player = new Player(config, playerVideo, playerAudio, source, &box);
        player->setBoxSize(320, 240);
        return player;
    }

    // Counts the plays of the current connection: the log starts afresh when the next client
    // connects, so the count is 1 again after a reconnection but 2 after a replay.
    int plays() const { return int(RtmpWire::commandsNamed(server, "play").size()); }

    // Runs `send` and waits until the player's stream has taken in the media or status
    // it sent: the player's own handlers, connected before these, have run by then.
    bool streamTakesIn(Player* player, const std::function<void()>& send)
    {
        bool heard = false;
        QObject context;
        for (RtmpStream* stream : player->findChildren<RtmpStream*>()) {
            QObject::connect(
                stream, &RtmpStream::videoReceived, &context, [&heard] { heard = true; });
            QObject::connect(stream, &RtmpStream::status, &context, [&heard] { heard = true; });
        }
        send();
        return waitUntil([&heard] { return heard; });
    }

    SyntheticDevices synthetic;
    RecordingDeviceServices& devices = synthetic.services;
    RtmpScriptedServer server;
    QWidget box;
};

} // namespace

// Neither player is shown, so the rewriting checked here is the constructor's work. The player
// keeps the caller's record itself, not a copy, and adds streamid to it.
TEST_F(PlayerTest, RewritesTheCallersRecordAndKeepsTheStreamIdForCopies)
{
    const RecordPtr config = record("u7");
    auto* player = make(config);
    EXPECT_EQ(player->config(), config);
    EXPECT_EQ(config->text("rtmp"), server.address());
    EXPECT_EQ(config->text("streamname"), "u7");
    EXPECT_EQ(config->text("streamid"), "u7");

    // A profile that rewrites names: the copy resolves from the id, not from the pull name.
    App::rtmpserver = QStringLiteral("nothing-known");
    // The copied fields already carry the streamid "u7" that the first player added. The stream
    // name is then spoiled on purpose, so a lookup by name would start from the wrong key.
    const RecordPtr copy = std::make_shared<Record>(config->fields());
    copy->set("streamname", "rewritten-already");
    Player copyPlayer(copy, playerVideo, playerAudio);
    EXPECT_EQ(copy->text("streamid"), "u7");
    EXPECT_EQ(copy->text("streamname"), "pullid");
    EXPECT_EQ(copy->text("rtmp"), "pullserver");
}

TEST_F(PlayerTest, PlaysLiveWithNoBufferAfterConnecting)
{
    auto* player = make(record("u7"));
    runEventLoop(200);
    EXPECT_EQ(server.clientCount(), 0); // not shown yet
    player->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    EXPECT_EQ(server.commandNames(), (QStringList { "connect", "createStream", "play" }));
    const RtmpCommand play = RtmpWire::commandsNamed(server, "play").first();
    EXPECT_EQ(play.argument(0).toString(), "u7");
    EXPECT_EQ(play.argument(1).toNumber(), -1);
    // The buffer length 0 goes out before the play.
    const QList<RtmpMessage> lengths = RtmpWire::userControls(server, RtmpControl::SetBufferLength);
    ASSERT_FALSE(lengths.isEmpty());
    EXPECT_EQ(qFromBigEndian<quint32>(lengths.first().payload.constData() + 6), 0u);
    // On the connection's stream 0, naming the played stream in its data.
    EXPECT_EQ(lengths.first().streamId, 0u);
    EXPECT_EQ(qFromBigEndian<quint32>(lengths.first().payload.constData() + 2), 1u);
    qsizetype lengthAt = -1;
    qsizetype playAt = -1;
    for (qsizetype i = 0; i < server.messages().size(); ++i) {
        const RtmpMessage& m = server.messages()[i];
        if (lengthAt < 0 && m.type == RtmpMessage::UserControl)
            lengthAt = i;
        if (m.type == RtmpMessage::Amf0Command && RtmpCommand::decode(m.payload)->name == "play")
            playAt = i;
    }
    EXPECT_LT(lengthAt, playAt);
    EXPECT_EQ(player->state(), Player::State::Playing);
    ASSERT_NE(player->title(), nullptr);
    EXPECT_EQ(player->title()->text(), "Ada");
    EXPECT_EQ(player->title()->pos(), QPoint(5, 5));
    EXPECT_FALSE(player->fullscreenimage()->isVisible());
}

TEST_F(PlayerTest, StreamNotFoundReplaysOnTheSameConnectionOncePerSecond)
{
    auto* player = make(record("u7"));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    QElapsedTimer clock;
    clock.start();
    // Two statuses for one play schedule one replay, not two.
    server.sendStatus(1, RtmpStatus::PlayStreamNotFound);
    server.sendStatus(1, RtmpStatus::PlayStreamNotFound);
    ASSERT_TRUE(waitUntil([&] { return plays() == 2; }, 3000));
    // The replay is due one second after the status, and 900 ms leaves room for timer tolerance.
    // The 1300 ms that follow outlast another second, so a second scheduled replay would show up
    // as a third play.
    EXPECT_GE(clock.elapsed(), 900);
    runEventLoop(1300);
    EXPECT_EQ(plays(), 2);
    EXPECT_EQ(server.clientCount(), 1);
    server.sendStatus(1, RtmpStatus::PlayStreamNotFound);
    ASSERT_TRUE(waitUntil([&] { return plays() == 3; }, 3000));
    (void)player;
}

TEST_F(PlayerTest, BandwidthAndFailedPlayStatusesPauseAndResume)
{
    auto* player = make(record("u7"));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    server.sendStatus(1, RtmpStatus::PlayInsufficientBW);
    // Both pause commands are awaited together: the first carries true and pauses, the second
    // carries false and resumes.
    ASSERT_TRUE(waitUntil([&] { return RtmpWire::commandsNamed(server, "pause").size() == 2; }));
    auto pauses = RtmpWire::commandsNamed(server, "pause");
    EXPECT_TRUE(pauses[0].argument(0).toBoolean());
    EXPECT_FALSE(pauses[1].argument(0).toBoolean());
    const auto lengths = RtmpWire::userControls(server, RtmpControl::SetBufferLength);
    EXPECT_EQ(qFromBigEndian<quint32>(lengths.last().payload.constData() + 6), 100u);

    // A failed play ends resumed, not paused.
    server.sendStatus(1, RtmpStatus::PlayFailed);
    ASSERT_TRUE(waitUntil([&] { return RtmpWire::commandsNamed(server, "pause").size() == 4; }));
    pauses = RtmpWire::commandsNamed(server, "pause");
    EXPECT_TRUE(pauses[2].argument(0).toBoolean());
    EXPECT_FALSE(pauses[3].argument(0).toBoolean());
    server.sendStatus(1, "NetStream.Unknown.Status");
    server.sendStatus(1, RtmpStatus::PublishStart);
    runEventLoop(200);
    EXPECT_EQ(RtmpWire::commandsNamed(server, "pause").size(), 4);
    EXPECT_EQ(server.clientCount(), 1);
    (void)player;
}

// A server that accepts and closes again and again must not be asked every 100 ms.
TEST_F(PlayerTest, ReconnectsAfter100MsAndBacksOffWhileNoMediaArrives)
{
    auto* player = make(record("u7"));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    QList<qint64> gaps;
    QElapsedTimer clock;
    for (int drop = 0; drop < 4; ++drop) {
        const int clients = server.clientCount();
        server.dropClient();
        clock.start();
        ASSERT_TRUE(waitUntil([&] { return server.clientCount() == clients + 1; }, 5000));
        gaps.append(clock.elapsed());
        ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    }
    EXPECT_GE(gaps[0], 90);
    EXPECT_LT(gaps[0], 400);
    EXPECT_GE(gaps[1], 190);
    EXPECT_GE(gaps[2], 390);
    EXPECT_GE(gaps[3], 790);
    EXPECT_EQ(player->reconnectDelay(), 1600);

    // Media resets the delay to 100 ms.
    RtmpMessage video;
    video.type = RtmpMessage::Video;
    video.streamId = 1;
    video.chunkStreamId = RtmpMessage::VideoChunkStream;
    video.payload = QByteArray::fromHex("22000000");
    ASSERT_TRUE(streamTakesIn(player, [&] { server.sendMessage(video); }));
    server.dropClient();
    const int clients = server.clientCount();
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == clients + 1; }, 5000));
    EXPECT_LT(clock.elapsed(), 500);
}

TEST_F(PlayerTest, ConnectTimeOutIsRetried)
{
    server.setMode(RtmpScriptedServer::Mode::SilentHandshake);
    QElapsedTimer clock;
    clock.start();
    auto* player = make(record("u7"));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 1; }));
    // A second client appears once the first attempt is given up, so its arrival measures the time
    // limit. The 15 s must stay above connectTimeoutMs plus the 2 s allowed below.
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 2; }, 15000));
    EXPECT_GE(clock.elapsed(), Player::connectTimeoutMs);
    EXPECT_LE(clock.elapsed(), Player::connectTimeoutMs + 2000);
}

TEST_F(PlayerTest, OwnStreamShowsTheLocalCameraWithoutAConnection)
{
    // The id "me" equals User::id from SetUp, which selects the local preview.
    auto* own = make(record("me"));
    own->show();
    ASSERT_TRUE(waitUntil([&] { return !own->picture().isNull(); }));
    EXPECT_EQ(own->state(), Player::State::LocalPreview);
    EXPECT_EQ(own->title()->text(), "Ada");
    // A shared screen that names our id still comes from the server.
    auto* share = make(record("me"), Player::Source::SharedScreen);
    share->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(PlayerTest, RemovalInEveryStateLeavesNoConnection)
{
    enum class When { Connecting, Playing, Waiting, Replaying };
    for (const When when : { When::Connecting, When::Playing, When::Waiting, When::Replaying }) {
        SCOPED_TRACE(int(when));
        server.setMode(when == When::Connecting ? RtmpScriptedServer::Mode::SilentConnect
                                                : RtmpScriptedServer::Mode::Answer);
        const int before = server.clientCount();
        auto* player = make(record("u7"));
        player->show();
        ASSERT_TRUE(waitUntil([&] { return server.clientCount() == before + 1; }));
        if (when != When::Connecting) {
            ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
        }
        if (when == When::Waiting) {
            server.dropClient();
            ASSERT_TRUE(waitUntil([&] { return player->state() == Player::State::Waiting; }));
        } else if (when == When::Replaying) {
            ASSERT_TRUE(streamTakesIn(
                player, [&] { server.sendStatus(1, RtmpStatus::PlayStreamNotFound); }));
        }
        player->setParent(nullptr);
        EXPECT_EQ(player->state(), Player::State::Ended);
        ASSERT_TRUE(waitUntil([&] { return !server.hasClient(); }));
        // Added again, it neither connects nor plays.
        player->setParent(&box);
        player->show();
        runEventLoop(1300);
        EXPECT_EQ(server.clientCount(), before + 1);
        EXPECT_LE(plays(), 1);
        delete player;
    }
}

// Sends the release event directly, so the result is there without the event loop. With the
// toolbar both taps hand on the same record, now with an action; without it the record gets no
// action.
TEST_F(PlayerTest, TapHandsTheRecordOnOnlyWithTheToolbar)
{
    for (const bool toolbar : { false, true }) {
        const RecordPtr config = record("u7", 100, toolbar);
        auto* player = make(config);
        QList<RecordPtr> handed;
        player->callback = [&](const RecordPtr& r) { handed.append(r); };
        player->show();
        for (int i = 0; i < 2; ++i) {
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10),
                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(player, &release);
        }
        if (!toolbar) {
            EXPECT_TRUE(handed.isEmpty());
            EXPECT_FALSE(config->fields().contains("action"));
        } else {
            ASSERT_EQ(handed.size(), 2);
            EXPECT_EQ(handed[0], config);
            EXPECT_EQ(config->text("action"), "fullscreenvideo");
            EXPECT_EQ(config->text("rtmp"), server.address());
        }
        delete player;
    }
}

// Copies play muted: a muted receiver holds no sound output and decodes no sound, and a
// reconnection keeps the volume the player has now.
TEST_F(PlayerTest, VolumeChangesOnTheRunningStreamAndSurvivesReconnection)
{
    auto* player = make(record("u7", 0));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return player->receiver() != nullptr; }));
    EXPECT_FALSE(player->receiver()->isAudible());
    player->setVolume(60);
    EXPECT_TRUE(player->receiver()->isAudible());
    // Volume runs from 0 to 100 on the player and as a fraction on the receiver: 60 becomes 0.6.
    EXPECT_DOUBLE_EQ(player->receiver()->volume(), 0.6);
    server.dropClient();
    ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 2 && player->receiver(); }));
    // The player was built with volume 0, so 0.6 on the new receiver shows that the later
    // setVolume() counts.
    EXPECT_DOUBLE_EQ(player->receiver()->volume(), 0.6);
    player->setVolume(0);
    EXPECT_FALSE(player->receiver()->isAudible());
}

namespace {
// The body goes out as it stands, so the same helper serves encoded pictures and junk. Stream 1 is
// the one the tests also send their statuses on.
RtmpMessage videoMessage(const QByteArray& body, quint32 timestamp)
{
    RtmpMessage message;
    message.type = RtmpMessage::Video;
    message.streamId = 1;
    message.chunkStreamId = RtmpMessage::VideoChunkStream;
    message.timestamp = timestamp;
    message.payload = body;
    return message;
}

} // namespace

// The first picture is no change of size; a later one is, and it pauses and resumes.
// Garbage in between neither ends the player nor its box.
TEST_F(PlayerTest, PictureSizeChangesAndGarbageMediaAreSurvived)
{
    auto* player = make(record("u7", 0));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    for (const MediaPacket& p : testsupport::encodedPictures(3, { 320, 240 }))
        server.sendMessage(videoMessage(p.body, p.timestamp));
    ASSERT_TRUE(waitUntil([&] { return !player->picture().isNull(); }));
    runEventLoop(200);
    EXPECT_TRUE(RtmpWire::commandsNamed(server, "pause").isEmpty());

    QRandomGenerator random(12);
    for (int i = 0; i < 200; ++i) {
        QByteArray junk(int(random.bounded(1, 3000)), Qt::Uninitialized);
        for (char& c : junk)
            c = char(random.bounded(256));
        server.sendMessage(videoMessage(junk, 300 + quint32(i)));
        RtmpMessage audio = videoMessage(junk.left(200), 300 + quint32(i));
        audio.type = RtmpMessage::Audio;
        audio.chunkStreamId = RtmpMessage::AudioChunkStream;
        server.sendMessage(audio);
    }
    for (const MediaPacket& p : testsupport::encodedPictures(
             3, { 160, 120 }, VideoEncoderSettings().keyFrameInterval, 1000))
        server.sendMessage(videoMessage(p.body, p.timestamp));
    ASSERT_TRUE(waitUntil([&] { return RtmpWire::commandsNamed(server, "pause").size() == 2; }));
    EXPECT_EQ(player->state(), Player::State::Playing);
    EXPECT_EQ(player->receiver()->pictureSize(), QSize(160, 120));
    // The stream now carries less than the box: its own size, scaled up when painted.
    EXPECT_EQ(player->picture().size(), QSize(160, 120));
    EXPECT_EQ(server.clientCount(), 1);
}

// A server that will not make the stream gets the connection closed and asked again, as
// any other failure, with the back-off of a connection that brought no media.
TEST_F(PlayerTest, ARefusedStreamClosesAndRetriesWithTheBackOff)
{
    server.setRefusingStreams(true);
    auto* player = make(record("u7"));
    player->show();
    ASSERT_TRUE(waitUntil(
        [&] { return server.clientCount() >= 3 && player->reconnectDelay() >= 800; }, 5000));
    server.setRefusingStreams(false);
    ASSERT_TRUE(waitUntil([&] { return plays() == 1 && server.hasClient(); }, 5000));
    EXPECT_EQ(player->state(), Player::State::Playing);
}

TEST_F(PlayerTest, AStraySuccessOnALiveConnectionStartsNothing)
{
    auto* player = make(record("u7"));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    for (int i = 0; i < 20; ++i)
        server.sendStatus(0, RtmpStatus::ConnectSuccess);
    // A marker behind them: once it is answered, every success has been read.
    server.sendStatus(1, RtmpStatus::PlayStreamNotFound);
    ASSERT_TRUE(waitUntil([&] { return plays() == 2; }, 3000));
    EXPECT_EQ(RtmpWire::commandsNamed(server, "createStream").size(), 1);
    EXPECT_EQ(player->state(), Player::State::Playing);
}

// Tiles and copies fill their box: a resize of the box is followed, redraw takes it at once.
TEST_F(PlayerTest, FollowsItsBoxAndRedrawTakesItAtOnce)
{
    auto* player = make(record("u7"));
    player->show();
    ASSERT_TRUE(waitUntil([&] { return player->receiver() != nullptr; }));
    box.resize(400, 300);
    ASSERT_TRUE(waitUntil([&] { return player->boxSize() == QSize(400, 300); }));
    EXPECT_EQ(player->size(), QSize(400, 300));
    EXPECT_EQ(player->fullscreenimage()->geometry().right(), 400 - Player::iconMargin - 1);

    box.resize(200, 150);
    player->redraw();
    EXPECT_EQ(player->boxSize(), QSize(200, 150));
    EXPECT_EQ(player->size(), QSize(200, 150));
}

TEST_F(PlayerTest, AFractionalVolumeIsItsNumber)
{
    struct Case {
        QJsonValue volume;
        int expected;
    };
    for (const Case& c : { Case { 55.4, 55 }, Case { 0.4, 0 }, Case { "62.5", 63 },
             Case { 250.5, 100 }, Case { -3.5, 0 }, Case { "loud", 100 } }) {
        const RecordPtr config = record("u7");
        config->set("volume", c.volume);
        Player player(config, playerVideo, playerAudio);
        EXPECT_EQ(player.volume(), c.expected) << c.volume.toVariant().toString().toStdString();
    }
}

// A peer's name of any length costs a tile what a short one does: the caption is cut to
// the tile's width and its glow covers only what is shown.
TEST_F(PlayerTest, ACaptionIsBoundedByTheTileWhateverTheNamesLength)
{
    for (const qsizetype length : { qsizetype(20), qsizetype(200000) }) {
        SCOPED_TRACE(length);
        const RecordPtr config = record("u7");
        config->set("title", QString(length, u'W'));
        auto* player = make(config);
        player->show();
        ASSERT_TRUE(waitUntil([&] { return player->title() != nullptr; }));
        PlayerCaption* caption = player->title();
        ASSERT_TRUE(waitUntil([&] { return !caption->pictureSize().isEmpty(); }));
        EXPECT_LE(caption->geometry().right(), player->width() - Player::captionMargin);
        EXPECT_LE(caption->pictureSize().width(), caption->width() * caption->devicePixelRatio());
        EXPECT_LT(caption->text().size(), PlayerCaption::longestMeasured);
        EXPECT_EQ(caption->text().endsWith(QChar(0x2026)), length > 100);
        // A narrower box cuts it further.
        box.resize(160, 120);
        player->redraw();
        EXPECT_LE(caption->geometry().right(), 160 - Player::captionMargin);
        box.resize(320, 240);
        delete player;
    }
}

// A shared screen that claims far more than its stream carries costs what the stream does.
TEST_F(PlayerTest, ABoxLargerThanTheStreamGetsTheStreamsOwnPictures)
{
    auto* player = make(record("u7", 0), Player::Source::SharedScreen);
    player->setBoxSize(8192, 8192);
    player->show();
    ASSERT_TRUE(waitUntil([&] { return plays() == 1; }));
    for (const MediaPacket& p : testsupport::encodedPictures(3, { 320, 240 }))
        server.sendMessage(videoMessage(p.body, p.timestamp));
    ASSERT_TRUE(waitUntil([&] { return !player->picture().isNull(); }));
    EXPECT_EQ(player->picture().size(), QSize(320, 240));
    EXPECT_EQ(player->boxSize(), QSize(8192, 8192));
    // Painted over the whole box all the same: its far corner shows the picture's.
    QImage corner(8, 8, QImage::Format_RGB32);
    corner.fill(Qt::green);
    player->render(&corner, {}, QRegion(8192 - 8, 8192 - 8, 8, 8));
    EXPECT_LT(std::abs(qGray(corner.pixel(4, 4)) - qGray(player->picture().pixel(319, 239))), 24);
}
