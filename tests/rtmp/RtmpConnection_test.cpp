#include "support/RtmpScriptedServer.h"
#include "support/RtmpTestClient.h"
#include "support/RtmpWire.h"
#include "support/Wait.h"

#include "rtmp/Amf0Writer.h"
#include "rtmp/RtmpConnection.h"
#include "rtmp/RtmpControl.h"
#include "rtmp/RtmpStatus.h"
#include "rtmp/RtmpStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

using RtmpWire::commandsNamed;
using RtmpWire::userControls;

RtmpCommand call(const QString& name, double transaction, const QList<Amf0Value>& arguments = {})
{
    RtmpCommand command;
    command.name = name;
    command.transactionId = transaction;
    command.arguments = arguments;
    return command;
}

} // namespace

TEST(RtmpConnection, ConnectCarriesAppAndTcUrlAndSuccessIsReported)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    client.connection.connectToServer(server.address(QStringLiteral("live/room?sign=abc")));
    ASSERT_TRUE(waitUntil([&] { return !client.statuses.isEmpty(); }));
    EXPECT_EQ(client.statuses, QStringList { RtmpStatus::ConnectSuccess });
    EXPECT_TRUE(client.connection.isConnected());

    const QList<RtmpCommand> connects = commandsNamed(server, QStringLiteral("connect"));
    ASSERT_EQ(connects.size(), 1);
    EXPECT_EQ(connects[0].transactionId, 1);
    const Amf0Value object = connects[0].commandObject;
    EXPECT_EQ(
        object.property(QStringLiteral("app")).toString(), QStringLiteral("live/room?sign=abc"));
    EXPECT_EQ(object.property(QStringLiteral("tcUrl")).toString(),
        server.address(QStringLiteral("live/room?sign=abc")));
    EXPECT_EQ(object.property(QStringLiteral("objectEncoding")).toNumber(), 0);
    // The server announced a peer bandwidth; the client answers with its window.
    ASSERT_TRUE(waitUntil([&] {
        for (const RtmpMessage& m : server.messages()) {
            if (m.type == RtmpMessage::WindowAckSize)
                return true;
        }
        return false;
    }));
}

TEST(RtmpConnection, PublishGoesOutAsLiveWithNoOtherCommands)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    RtmpStream* stream = client.openStream();
    stream->publish(QStringLiteral("1700000000000?txSecret=ab&txTime=65"));
    ASSERT_TRUE(
        waitUntil([&] { return !commandsNamed(server, QStringLiteral("publish")).isEmpty(); }));
    EXPECT_TRUE(stream->isReady());
    EXPECT_EQ(stream->streamId(), 1u);

    const RtmpCommand publish = commandsNamed(server, QStringLiteral("publish")).first();
    EXPECT_EQ(publish.transactionId, 0);
    EXPECT_TRUE(publish.commandObject.isNull());
    ASSERT_EQ(publish.arguments.size(), 2);
    EXPECT_EQ(
        publish.arguments[0].toString(), QStringLiteral("1700000000000?txSecret=ab&txTime=65"));
    EXPECT_EQ(publish.arguments[1].toString(), QStringLiteral("live"));
    EXPECT_EQ(server.commandNames(), (QStringList { "connect", "createStream", "publish" }));
    EXPECT_EQ(server.messages().last().streamId, 1u);
}

TEST(RtmpConnection, StatusCodesReachTheCallerInOrderAsTheServerSentThem)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    client.openStream()->play(QStringLiteral("stream"));
    ASSERT_TRUE(
        waitUntil([&] { return !commandsNamed(server, QStringLiteral("play")).isEmpty(); }));

    const QStringList codes { "NetStream.Play.Reset", "NetStream.Play.Start",
        "NetStream.Play.InsufficientBW", "NetStream.Play.Failed", "NetStream.Play.StreamNotFound",
        "NetStream.Made.Up.By.Server" };
    for (const QString& code : codes)
        server.sendStatus(1, code);
    server.sendStatus(0, QStringLiteral("NetConnection.Something.Else"));
    // A status for a stream that does not exist goes nowhere.
    server.sendStatus(9, QStringLiteral("NetStream.Play.Start"));
    ASSERT_TRUE(waitUntil([&] { return client.statuses.size() == 2; }));
    EXPECT_EQ(client.streamStatuses, codes);
    EXPECT_EQ(client.statuses,
        (QStringList { RtmpStatus::ConnectSuccess, "NetConnection.Something.Else" }));
}

TEST(RtmpConnection, PlayIsSentAgainOnTheSameConnection)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    RtmpStream* stream = client.openStream();
    stream->play(QStringLiteral("abc?k=1"));
    ASSERT_TRUE(
        waitUntil([&] { return !commandsNamed(server, QStringLiteral("play")).isEmpty(); }));
    server.sendStatus(1, RtmpStatus::PlayStreamNotFound);
    ASSERT_TRUE(waitUntil([&] { return !client.streamStatuses.isEmpty(); }));
    stream->play(QStringLiteral("abc?k=1"));
    ASSERT_TRUE(
        waitUntil([&] { return commandsNamed(server, QStringLiteral("play")).size() == 2; }));
    for (const RtmpCommand& play : commandsNamed(server, QStringLiteral("play"))) {
        ASSERT_EQ(play.arguments.size(), 2);
        EXPECT_EQ(play.arguments[0].toString(), QStringLiteral("abc?k=1"));
        EXPECT_EQ(play.arguments[1].toNumber(), -1);
    }
    EXPECT_EQ(server.clientCount(), 1);
    EXPECT_EQ(commandsNamed(server, QStringLiteral("connect")).size(), 1);
}

TEST(RtmpConnection, BufferLengthAndPauseGoOutWhenAsked)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    RtmpStream* stream = client.openStream();
    // Asked before the stream has its id: it goes out once it has one.
    stream->setBufferTime(0);
    stream->play(QStringLiteral("s"));
    ASSERT_TRUE(
        waitUntil([&] { return userControls(server, RtmpControl::SetBufferLength).size() == 2; }));

    RtmpMessage video;
    video.type = RtmpMessage::Video;
    video.streamId = 1;
    video.timestamp = 4321;
    video.chunkStreamId = RtmpMessage::VideoChunkStream;
    video.payload = "frame";
    server.sendMessage(video);
    ASSERT_TRUE(waitUntil([&] { return !client.video.isEmpty(); }));

    stream->pause();
    stream->setBufferTime(0.1);
    stream->resume();
    ASSERT_TRUE(
        waitUntil([&] { return commandsNamed(server, QStringLiteral("pause")).size() == 2; }));
    const QList<RtmpMessage> lengths = userControls(server, RtmpControl::SetBufferLength);
    ASSERT_EQ(lengths.size(), 3);
    EXPECT_EQ(lengths[0].payload.toHex(), QByteArray("00030000000100000000"));
    EXPECT_EQ(lengths[2].payload.toHex(), QByteArray("00030000000100000064"));
    // A user control message travels on stream 0 and names its stream in its data.
    for (const RtmpMessage& length : lengths)
        EXPECT_EQ(length.streamId, 0u);
    const QList<RtmpCommand> pauses = commandsNamed(server, QStringLiteral("pause"));
    EXPECT_TRUE(pauses[0].arguments[0].toBoolean());
    EXPECT_EQ(pauses[0].arguments[1].toNumber(), 4321);
    EXPECT_FALSE(pauses[1].arguments[0].toBoolean());
    EXPECT_EQ(stream->bufferTime(), 0.1);
}

TEST(RtmpConnection, TheServersPingIsAnswered)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    server.sendMessage(RtmpControl::userControl(RtmpControl::PingRequest, 0x01020304));
    ASSERT_TRUE(
        waitUntil([&] { return !userControls(server, RtmpControl::PingResponse).isEmpty(); }));
    EXPECT_EQ(userControls(server, RtmpControl::PingResponse).first().payload.toHex(),
        QByteArray("000701020304"));
}

TEST(RtmpConnection, ServerCallsAreAnsweredFromTheTable)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    server.sendCommand(call(QStringLiteral("onBWDone"), 0));
    server.sendCommand(call(QStringLiteral("onMetaData"), 0, { Amf0Value::object({}) }));
    server.sendCommand(call(QStringLiteral("onCuePoint"), 0));
    server.sendCommand(call(QStringLiteral("someOtherCall"), 7));
    server.sendCommand(call(QStringLiteral("onBWCheck"), 5));
    ASSERT_TRUE(
        waitUntil([&] { return !commandsNamed(server, QStringLiteral("_result")).isEmpty(); }));
    runEventLoop(50);
    const QList<RtmpCommand> results = commandsNamed(server, QStringLiteral("_result"));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].transactionId, 5);
    EXPECT_TRUE(results[0].commandObject.isNull());
    ASSERT_EQ(results[0].arguments.size(), 1);
    EXPECT_TRUE(results[0].arguments[0] == Amf0Value::number(0));
    EXPECT_EQ(client.statuses, QStringList { RtmpStatus::ConnectSuccess });
    EXPECT_TRUE(server.hasClient());
}

TEST(RtmpConnection, MediaAndDataGoOutAndComeInWithTimestamps)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    RtmpStream* stream = client.openStream();
    // Before the stream has its id, media is dropped.
    stream->sendVideo("early", 1);
    stream->publish(QStringLiteral("me"));
    ASSERT_TRUE(waitUntil([&] { return stream->isReady(); }));
    const QByteArray keyFrame(10000, '\x12');
    stream->sendVideo(keyFrame, 0);
    stream->sendAudio("\xb6speex", 20);
    stream->sendVideo("\x22inter", 66);
    stream->sendAudio("\xb6speex2", 0x01000000);
    stream->sendMetaData(Amf0Value::object({ { QStringLiteral("duration"), Amf0Value::number(0) },
        { QStringLiteral("width"), Amf0Value::number(320) },
        { QStringLiteral("height"), Amf0Value::number(240) },
        { QStringLiteral("filesize"), Amf0Value::number(0) } }));

    auto media = [&] {
        QList<RtmpMessage> found;
        for (const RtmpMessage& m : server.messages()) {
            if (m.type == RtmpMessage::Audio || m.type == RtmpMessage::Video
                || m.type == RtmpMessage::Amf0Data)
                found.append(m);
        }
        return found;
    };
    ASSERT_TRUE(waitUntil([&] { return media().size() == 5; }));
    const QList<RtmpMessage> sent = media();
    const QList<std::tuple<quint8, quint32, QByteArray>> expected {
        { RtmpMessage::Video, 0, keyFrame },
        { RtmpMessage::Audio, 20, "\xb6speex" },
        { RtmpMessage::Video, 66, "\x22inter" },
        { RtmpMessage::Audio, 0x01000000, "\xb6speex2" },
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].type, std::get<0>(expected[i]));
        EXPECT_EQ(sent[i].timestamp, std::get<1>(expected[i]));
        EXPECT_EQ(sent[i].payload, std::get<2>(expected[i]));
        EXPECT_EQ(sent[i].streamId, 1u);
    }
    EXPECT_EQ(sent[4].type, RtmpMessage::Amf0Data);
    EXPECT_TRUE(sent[4].payload.startsWith(QByteArray::fromHex("02000d") + "@setDataFrame"
        + QByteArray::fromHex("02000a") + "onMetaData"));

    for (const auto& [type, ts, body] : expected) {
        RtmpMessage m;
        m.type = type;
        m.streamId = 1;
        m.timestamp = ts;
        m.chunkStreamId = type == RtmpMessage::Audio ? 4 : 6;
        m.payload = body;
        server.sendMessage(m);
    }
    RtmpMessage data;
    data.type = RtmpMessage::Amf0Data;
    data.streamId = 1;
    data.timestamp = 7;
    data.payload = Amf0Writer::encode(
        { Amf0Value::string(QStringLiteral("onMetaData")), Amf0Value::ecmaArray({}) });
    server.sendMessage(data);
    ASSERT_TRUE(waitUntil([&] { return client.rawData.size() == 1; }));
    ASSERT_EQ(client.video.size(), 2);
    ASSERT_EQ(client.audio.size(), 2);
    EXPECT_EQ(client.video[0].first, keyFrame);
    EXPECT_EQ(client.video[1].second, 66u);
    EXPECT_EQ(client.audio[1].second, 0x01000000u);
    EXPECT_EQ(client.rawData[0].first, data.payload);
}

TEST(RtmpConnection, AcknowledgementsFollowTheServersWindow)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    client.openStream()->play(QStringLiteral("s"));
    ASSERT_TRUE(waitUntil([&] { return client.stream->isReady(); }));
    server.sendMessage(RtmpControl::windowAckSize(5000));
    RtmpMessage video;
    video.type = RtmpMessage::Video;
    video.streamId = 1;
    video.chunkStreamId = 6;
    video.payload = QByteArray(3000, 'v');
    for (int i = 0; i < 4; ++i)
        server.sendMessage(video);
    auto acks = [&] {
        int n = 0;
        for (const RtmpMessage& m : server.messages())
            n += m.type == RtmpMessage::Acknowledgement;
        return n;
    };
    ASSERT_TRUE(waitUntil([&] { return client.video.size() == 4 && acks() >= 1; }));
}

TEST(RtmpConnection, ARefusedConnectionIsReportedThenItsClose)
{
    RtmpScriptedServer server;
    server.setMode(RtmpScriptedServer::Mode::Refuse);
    RtmpTestClient client;
    client.connection.connectToServer(server.address());
    ASSERT_TRUE(waitUntil([&] { return client.statuses.size() == 2; }));
    EXPECT_EQ(
        client.statuses, (QStringList { RtmpStatus::ConnectRejected, RtmpStatus::ConnectClosed }));
    EXPECT_FALSE(client.connection.isConnected());
}

TEST(RtmpConnection, FailedAttemptsAreReported)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 unusedPort = closed.serverPort();
    closed.close();

    const QStringList addresses { QStringLiteral("rtmp://127.0.0.1:%1/live").arg(unusedPort),
        QStringLiteral("http://127.0.0.1/live"), QStringLiteral("rtmp://127.0.0.1") };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        RtmpTestClient client;
        const bool accepted = client.connection.connectToServer(address);
        EXPECT_EQ(accepted, address.contains(QStringLiteral(":%1").arg(unusedPort)));
        ASSERT_TRUE(waitUntil([&] { return !client.statuses.isEmpty(); }));
        runEventLoop(50);
        EXPECT_EQ(client.statuses, QStringList { RtmpStatus::ConnectFailed });
    }
}

TEST(RtmpConnection, ASilentServerRunsIntoTheConnectTimeout)
{
    for (auto mode :
        { RtmpScriptedServer::Mode::SilentHandshake, RtmpScriptedServer::Mode::SilentConnect }) {
        RtmpScriptedServer server;
        server.setMode(mode);
        RtmpTestClient client;
        client.connection.setConnectTimeout(300);
        client.connection.connectToServer(server.address());
        ASSERT_TRUE(waitUntil([&] { return !client.statuses.isEmpty(); }));
        runEventLoop(100);
        EXPECT_EQ(client.statuses, QStringList { RtmpStatus::ConnectTimeout });
        EXPECT_TRUE(waitUntil([&] { return !server.hasClient(); }));
    }
}

TEST(RtmpConnection, SuccessCancelsTheTimeoutAndAServerCloseIsReported)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    client.connection.setConnectTimeout(200);
    ASSERT_TRUE(client.connectTo(server.address()));
    runEventLoop(400);
    EXPECT_EQ(client.statuses, QStringList { RtmpStatus::ConnectSuccess });
    server.dropClient();
    ASSERT_TRUE(waitUntil([&] { return client.statuses.size() == 2; }));
    EXPECT_EQ(client.statuses.last(), RtmpStatus::ConnectClosed);
}

TEST(RtmpConnection, ALocalCloseReportsNothing)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    RtmpStream* stream = client.openStream();
    stream->play(QStringLiteral("s"));
    ASSERT_TRUE(waitUntil([&] { return stream->isReady(); }));
    stream->close();
    ASSERT_TRUE(waitUntil(
        [&] { return !commandsNamed(server, QStringLiteral("deleteStream")).isEmpty(); }));
    server.sendStatus(1, QStringLiteral("NetStream.Play.Start"));
    client.connection.close();
    ASSERT_TRUE(waitUntil([&] { return !server.hasClient(); }));
    runEventLoop(100);
    EXPECT_EQ(client.statuses, QStringList { RtmpStatus::ConnectSuccess });
    EXPECT_TRUE(client.streamStatuses.isEmpty());
}

namespace {
// The sockets of closed connections that are still closing. They go as the client's own
// event loop lets deferred deletes go.
int closingSockets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(
        QCoreApplication::instance()->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly).size());
}
} // namespace

// A stream closed just before its connection is still heard of: the deleteStream reaches
// the server, then an orderly close, even when the connection is deleted at once.
TEST(RtmpConnection, AClosedConnectionDeliversItsDeleteStreamAndClosesInOrder)
{
    RtmpScriptedServer server;
    auto client = std::make_unique<RtmpTestClient>();
    ASSERT_TRUE(client->connectTo(server.address()));
    RtmpStream* stream = client->openStream();
    stream->play(QStringLiteral("s"));
    ASSERT_TRUE(
        waitUntil([&] { return !commandsNamed(server, QStringLiteral("play")).isEmpty(); }));
    QElapsedTimer clock;
    clock.start();
    stream->close();
    client->connection.close();
    client.reset();
    ASSERT_TRUE(waitUntil([&] { return !server.hasClient(); }, 3000));
    EXPECT_LT(clock.elapsed(), RtmpConnection::closeInOrderMs);
    EXPECT_EQ(server.commandNames().last(), "deleteStream");
    EXPECT_FALSE(server.clientBrokeProtocol());
    ASSERT_TRUE(waitUntil([&] { return closingSockets() == 0; }));
}

// A server that takes nothing in cannot hold the closing socket past the bound.
TEST(RtmpConnection, AClosingConnectionIsAbortedWhenTheServerReadsNothing)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    RtmpStream* stream = client.openStream();
    stream->publish(QStringLiteral("s"));
    ASSERT_TRUE(
        waitUntil([&] { return !commandsNamed(server, QStringLiteral("publish")).isEmpty(); }));
    server.setReading(false);
    // Far more than the socket buffers of both sides hold.
    const QByteArray picture(1024 * 1024, 'v');
    for (quint32 i = 0; i < 64; ++i)
        stream->sendVideo(picture, i * 40);
    runEventLoop(50);
    QElapsedTimer clock;
    clock.start();
    stream->close();
    client.connection.close();
    ASSERT_EQ(closingSockets(), 1);
    ASSERT_TRUE(waitUntil([&] { return closingSockets() == 0; }, 5000));
    EXPECT_GE(clock.elapsed(), RtmpConnection::closeInOrderMs - 50);
    EXPECT_LT(clock.elapsed(), RtmpConnection::closeInOrderMs + 1000);
    // The connection itself is ready for the next attempt at once.
    server.setReading(true);
    server.dropClient();
    EXPECT_TRUE(client.connectTo(server.address()));
}

TEST(RtmpConnection, TheOwnerMayDeleteTheConnectionFromAStatus)
{
    RtmpScriptedServer server;
    auto* connection = new RtmpConnection;
    QPointer<RtmpConnection> watch(connection);
    QObject::connect(connection, &RtmpConnection::status, [&](const QString& code) {
        if (code == QLatin1String("NetConnection.Bye"))
            delete connection;
    });
    connection->connectToServer(server.address());
    ASSERT_TRUE(waitUntil([&] { return server.hasClient() && !server.commands().isEmpty(); }));
    runEventLoop(50);
    server.sendStatus(0, QStringLiteral("NetConnection.Bye"));
    server.sendStatus(0, QStringLiteral("NetConnection.After"));
    ASSERT_TRUE(waitUntil([&] { return watch.isNull(); }));
    runEventLoop(50);
}

TEST(RtmpConnection, BadInputFromTheServerFailsAndClosesTheConnection)
{
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += QByteArray::fromHex("03000161");
    RtmpMessage deepCommand;
    deepCommand.type = RtmpMessage::Amf0Command;
    deepCommand.payload = Amf0Writer::encode({ Amf0Value::string(QStringLiteral("onStatus")),
                              Amf0Value::number(0), Amf0Value::null() })
        + deep;
    RtmpMessage unknownType;
    unknownType.type = 7;
    unknownType.payload = "x";
    RtmpMessage shortUserControl;
    shortUserControl.type = RtmpMessage::UserControl;
    shortUserControl.payload = QByteArray::fromHex("0006");
    RtmpMessage notAmf;
    notAmf.type = RtmpMessage::Amf0Command;
    notAmf.payload = "\x02\x00\x10garbage";
    RtmpMessage hugeCommand;
    hugeCommand.type = RtmpMessage::Amf0Command;
    hugeCommand.payload
        = Amf0Writer::encode({ Amf0Value::string(QStringLiteral("onStatus")), Amf0Value::number(0),
            Amf0Value::null(), Amf0Value::string(QString(100000, QLatin1Char('a'))) });

    struct Case {
        const char* name;
        std::function<void(RtmpScriptedServer&)> send;
    };
    const QList<Case> cases {
        { "chunk size 0", [](auto& s) { s.sendMessage(RtmpControl::setChunkSize(0)); } },
        { "chunk size above 2^31",
            [](auto& s) { s.sendMessage(RtmpControl::setChunkSize(0x80000001)); } },
        { "garbage", [](auto& s) { s.sendRaw(QByteArray(64, '\x7f')); } },
        { "a message larger than any the client takes",
            [](auto& s) { s.sendRaw(QByteArray::fromHex("0a000000fffffe0901000000")); } },
        { "an unknown message type", [=](auto& s) { s.sendMessage(unknownType); } },
        { "a user control cut short", [=](auto& s) { s.sendMessage(shortUserControl); } },
        { "a command that is not AMF0", [=](auto& s) { s.sendMessage(notAmf); } },
        { "a command nested far too deep", [=](auto& s) { s.sendMessage(deepCommand); } },
        { "an oversized command", [=](auto& s) { s.sendMessage(hugeCommand); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtmpScriptedServer server;
        RtmpTestClient client;
        ASSERT_TRUE(client.connectTo(server.address()));
        client.openStream()->play(QStringLiteral("s"));
        ASSERT_TRUE(waitUntil([&] { return client.stream->isReady(); }));
        c.send(server);
        server.sendStatus(1, QStringLiteral("NetStream.Play.Start"));
        ASSERT_TRUE(waitUntil([&] { return client.statuses.size() == 2; }));
        EXPECT_EQ(client.statuses.last(), RtmpStatus::ConnectFailed);
        EXPECT_TRUE(waitUntil([&] { return !server.hasClient(); }));
        runEventLoop(50);
        EXPECT_EQ(client.statuses.size(), 2);
        EXPECT_TRUE(client.streamStatuses.isEmpty());
    }
}

TEST(RtmpConnection, Amf3SharedObjectAndAggregateMessagesAreSkipped)
{
    RtmpScriptedServer server;
    RtmpTestClient client;
    ASSERT_TRUE(client.connectTo(server.address()));
    client.openStream()->play(QStringLiteral("s"));
    ASSERT_TRUE(waitUntil([&] { return client.stream->isReady(); }));
    for (quint8 type : { RtmpMessage::Amf3Data, RtmpMessage::Amf3SharedObject,
             RtmpMessage::Amf3Command, RtmpMessage::Amf0SharedObject, RtmpMessage::Aggregate }) {
        RtmpMessage m;
        m.type = type;
        m.streamId = 1;
        m.payload = QByteArray::fromHex("00112233445566778899");
        server.sendMessage(m);
    }
    server.sendStatus(1, QStringLiteral("NetStream.Play.Start"));
    ASSERT_TRUE(waitUntil([&] { return !client.streamStatuses.isEmpty(); }));
    EXPECT_EQ(client.statuses, QStringList { RtmpStatus::ConnectSuccess });
    EXPECT_TRUE(client.data.isEmpty());
}

// A connection that is reused attempt after attempt keeps no streams of the earlier ones.
TEST(RtmpConnection, StreamsOfEndedAttemptsAreDeleted)
{
    RtmpScriptedServer server;
    RtmpConnection connection;
    int successes = 0;
    QObject::connect(&connection, &RtmpConnection::status, [&](const QString& code) {
        if (code == RtmpStatus::ConnectSuccess) {
            ++successes;
            connection.createStream();
        }
    });
    for (int attempt = 1; attempt <= 20; ++attempt) {
        connection.connectToServer(server.address());
        ASSERT_TRUE(waitUntil([&] { return successes == attempt; }));
        connection.createStream(); // the second one, and one made while not connected
        connection.close();
        connection.createStream();
    }
    // Deleted from the event loop, as the client's own loop does with deferred deletes.
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return connection.findChildren<RtmpStream*>().isEmpty();
    })) << connection.findChildren<RtmpStream*>().size();
}
