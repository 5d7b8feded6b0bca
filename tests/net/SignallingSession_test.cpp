#include "support/ScriptedRoomServer.h"
#include "support/ScriptedShell.h"
#include "support/Wait.h"

#include "classroom/MessageDispatcher.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "net/HeartBeat.h"
#include "net/JoinRecord.h"
#include "net/SignallingConnection.h"
#include "net/SignallingSession.h"
#include "util/Base64.h"
#include "util/Settings.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

const QString usersRequest = QStringLiteral(R"({"action":"get_users"})");

// Takes the ping's number from the first four payload bytes, most significant byte first; the
// payload must hold at least four.
quint32 pingNumber(const ScriptedRoomPeer::Ping& ping)
{
    return qFromBigEndian<quint32>(ping.payload.constData());
}

class SignallingSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        // The server must listen before its address is read, and the address is set after the
        // reset and before a connection is opened.
        ASSERT_TRUE(server.listen());
        App::imurl = server.imurl();
        dispatcher = std::make_unique<MessageDispatcher>(shell);
    }
    void TearDown() override
    {
        // Destroying the dispatcher closes the channel and clears App::im, so this comes before
        // the model is reset.
        dispatcher.reset();
        Model::resetForTests();
    }

    // Opens the connection and waits for the server to have answered its handshake.
    ScriptedRoomPeer* openAndWait()
    {
        // Counted before opening, so that a peer left from an earlier channel in the same test
        // does not satisfy the wait.
        const int before = int(server.peers().size());
        dispatcher->openConnection();
        // Both ends are asked, because the server can finish the handshake before the client has
        // read the answer. EXPECT is used as ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(waitUntil([&] {
            return server.peers().size() > before && server.lastPeer()->isOpen() && App::im.get()
                && App::im.get()->isOpen();
        }));
        return server.lastPeer();
    }

    ScriptedRoomServer server;
    ScriptedShell shell;
    std::unique_ptr<MessageDispatcher> dispatcher;
};

TEST_F(SignallingSessionTest, HandshakeCarriesTheJoinRecordUnescapedWithOriginHello)
{
    User::username = QStringLiteral("张 三 丰");
    User::room = QStringLiteral("r7");
    User::role = QStringLiteral("3");
    // Find an account id whose record's Base64 holds "+", "/" and "=", so that the
    // address shows none of them escaped. In ASCII text only "~", ">" and "?" in the last
    // byte of a group of three give "+" or "/".
    QString base64;
    // "~" is 0x7E, whose low six bits are 62, the code for "+"; "?" is 0x3F, giving 63 for "/".
    // Three of each in a row put one in the last byte of a group wherever the run starts. The
    // number's digits change the record's length, and so whether it ends in "=".
    for (int n = 0; n < 1000; ++n) {
        User::userid = QStringLiteral("acct~~~???%1").arg(n);
        base64 = Base64::encode(JoinRecord::text());
        if (base64.contains(u'+') && base64.contains(u'/') && base64.endsWith(u'='))
            break;
    }
    ASSERT_TRUE(base64.contains(u'+') && base64.contains(u'/') && base64.endsWith(u'='));

    ScriptedRoomPeer* peer = openAndWait();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->target(), "/websocket/?request=" + base64.toLatin1());
    EXPECT_EQ(peer->header("origin"), "hello");
    EXPECT_TRUE(peer->header("sec-websocket-protocol").isEmpty());

    const QString record = *Base64::decode(base64);
    // The encoded name holds %20 and %89, which also look like place markers. A single arg() call
    // with two arguments fills just the two lowest numbers, %1 and %2, and leaves those alone.
    EXPECT_EQ(record,
        QStringLiteral("{id:\"%1\",userid:\"%2\",rid:\"1\",roomid:\"r7\",token:\"vtx\","
                       "username:\"%E5%BC%A0%20%E4%B8%89%20%E4%B8%B0\",avatar:\"avatar\",sex:\"1\","
                       "role:\"3\",ip:\"127.0.0.1\",server:\"127.0.0.1\",video:\"off\",mic:\"off\","
                       "whiteboard:\"off\"}")
            .arg(User::id.get(), User::userid.get()));
}

TEST_F(SignallingSessionTest, AsksForUsersOneSecondAfterOpeningAndPingsAfterFive)
{
    // The heartbeat's counter is shared by the whole process and may have moved on in earlier
    // tests, so ping numbers are compared with its value before opening.
    const quint32 firstNumber = HeartBeat::instance().counter();
    ScriptedRoomPeer* peer = openAndWait();
    ASSERT_TRUE(waitUntil([&] { return peer->pings().size() >= 2; }, 12000));

    ASSERT_GE(peer->texts().size(), 1);
    EXPECT_EQ(peer->texts().first(), usersRequest);
    // The lower bounds lie 50 ms under the nominal delay to allow for a timer that fires slightly
    // early; the upper ones leave room for a slow machine.
    EXPECT_GE(peer->textTimes().first(), 950);
    EXPECT_LT(peer->textTimes().first(), 3000);

    EXPECT_GE(peer->pings().at(0).atMs, 4950);
    EXPECT_LT(peer->pings().at(0).atMs, 7000);
    EXPECT_EQ(peer->pings().at(0).payload.size(), 4);
    EXPECT_EQ(pingNumber(peer->pings().at(0)), firstNumber);
    EXPECT_EQ(pingNumber(peer->pings().at(1)), firstNumber + 1);
    // By the second ping the request has still been sent just once: it belongs to the opening, not
    // to the heartbeat.
    EXPECT_EQ(peer->texts().count(usersRequest), 1);
}

TEST_F(SignallingSessionTest, ReconnectsAfterSixSecondsOffTheFloorWithTheCounterRunningOn)
{
    ScriptedRoomPeer* first = openAndWait();
    ASSERT_TRUE(waitUntil([&] { return first->pings().size() >= 1; }, 8000));

    // The participant has the floor when the server drops it.
    User::video = QStringLiteral("on");
    User::mic = QStringLiteral("on");
    shell.publisherRunning = true;
    App::userlist().append(std::make_shared<Record>(QJsonObject { { "id", "x" } }));
    // Empties the shell's log, so that the check further down sees just what the loss of the
    // channel caused.
    shell.take();

    QElapsedTimer sinceClose;
    first->close();
    sinceClose.start();
    ASSERT_TRUE(waitUntil([&] { return !first->isConnected(); }));
    // Read after the connection is down, since a further ping could still have arrived until then.
    const quint32 lastOfFirst = pingNumber(first->pings().last());
    const qsizetype pingsOfFirst = first->pings().size();
    ASSERT_TRUE(waitUntil([&] { return server.peers().size() == 2; }, 9000));
    EXPECT_GE(sinceClose.elapsed(), 5950);

    ScriptedRoomPeer* second = server.lastPeer();
    // The Base64 text starts after the first "=" in the target; later ones can be padding.
    const QString record = *Base64::decode(
        QString::fromLatin1(second->target().mid(second->target().indexOf('=') + 1)));
    // Video and mic were "on" when the channel broke, so they must be switched off before the new
    // record is built.
    EXPECT_TRUE(record.contains(QStringLiteral("video:\"off\",mic:\"off\"")))
        << record.toStdString();
    EXPECT_EQ(shell.take(), QStringList { QStringLiteral("remove publisher") });
    EXPECT_TRUE(App::userlist().isEmpty());

    ASSERT_TRUE(waitUntil([&] { return second->pings().size() >= 1; }, 8000));
    EXPECT_EQ(pingNumber(second->pings().first()), lastOfFirst + 1);
    // The old peer's count has not grown: the heartbeat now goes to the new channel.
    EXPECT_EQ(first->pings().size(), pingsOfFirst);
    EXPECT_EQ(second->texts().value(0), usersRequest);
}

TEST_F(SignallingSessionTest, ACloseWithinASecondDropsTheUsersRequestAndTheNextOpeningSendsIt)
{
    ScriptedRoomPeer* first = openAndWait();
    first->close();
    // App::im stays set while the reconnection is pending; what changes is that it is no longer
    // open.
    ASSERT_TRUE(waitUntil([&] { return !App::im.get()->isOpen(); }));
    App::im.get()->send(QStringLiteral("late")); // dropped, not queued for the next channel
    ASSERT_TRUE(
        waitUntil([&] { return server.peers().size() == 2 && server.lastPeer()->isOpen(); }, 9000));
    ScriptedRoomPeer* second = server.lastPeer();
    ASSERT_TRUE(waitUntil([&] { return !second->texts().isEmpty(); }, 3000));
    EXPECT_TRUE(first->texts().isEmpty());
    // Exactly one text: neither "late" nor the request dropped with the first channel turns up
    // here.
    EXPECT_EQ(second->texts(), QList<QString> { usersRequest });
}

TEST_F(SignallingSessionTest, RemovingTheShellClosesWithNormalCodeAndNeverReconnects)
{
    ScriptedRoomPeer* peer = openAndWait();
    dispatcher.reset();
    EXPECT_EQ(App::im.get(), nullptr);
    // A close code of -1 means that the peer has not received one yet.
    ASSERT_TRUE(waitUntil([&] { return peer->closeCode() != -1; }));
    EXPECT_EQ(peer->closeCode(), 1000);
    // Longer than the six seconds after which a lost channel is opened again.
    runEventLoop(7000);
    EXPECT_EQ(server.peers().size(), 1);
    EXPECT_FALSE(HeartBeat::instance().isRunning());
}

TEST_F(SignallingSessionTest, LeavingWhileAReconnectionIsPendingAndEnteringAgainLeavesOneChannel)
{
    ScriptedRoomPeer* peer = openAndWait();
    peer->close();
    ASSERT_TRUE(waitUntil([&] { return App::im.get() && !App::im.get()->isOpen(); }));
    runEventLoop(2000);
    dispatcher.reset();
    EXPECT_EQ(App::im.get(), nullptr);

    // The next room's shell opens its own channel; the old one's delay opens nothing.
    dispatcher = std::make_unique<MessageDispatcher>(shell);
    ScriptedRoomPeer* next = openAndWait();
    // With the 2000 ms above this makes at least 7500 ms since the loss, past the six seconds at
    // which the old channel would have reconnected.
    runEventLoop(5500);
    EXPECT_EQ(server.peers().size(), 2);
    EXPECT_EQ(server.openPeerCount(), 1);
    EXPECT_TRUE(next->isOpen());
}

TEST_F(SignallingSessionTest, ARefusedHandshakeIsRetriedEverySixSeconds)
{
    server.setHandshake(ScriptedRoomPeer::Handshake::Refuse);
    QElapsedTimer clock;
    clock.start();
    // openAndWait() would not do here, as it waits for a channel that opens.
    dispatcher->openConnection();
    ASSERT_TRUE(waitUntil([&] { return server.peers().size() == 2; }, 9000));
    EXPECT_GE(clock.elapsed(), 5950);
    EXPECT_FALSE(HeartBeat::instance().isRunning());
}

TEST_F(SignallingSessionTest, AHandshakeWithoutAnswerFailsAfterTenSeconds)
{
    server.setHandshake(ScriptedRoomPeer::Handshake::Stall);
    int failures = 0;
    int closes = 0;
    QElapsedTimer clock;
    clock.start();
    dispatcher->openConnection();
    // App::im is set as soon as openConnection() returns, long before the handshake ends, so the
    // signals can still be connected in time.
    auto* connection = static_cast<SignallingConnection*>(App::im.get());
    QObject::connect(connection, &SignallingConnection::failed, [&] { ++failures; });
    QObject::connect(connection, &SignallingConnection::closed, [&] { ++closes; });
    ASSERT_TRUE(waitUntil([&] { return closes > 0; }, 12000));
    EXPECT_GE(clock.elapsed(), 9950);
    EXPECT_EQ(failures, 1);
    // Gives a second closed signal time to show up, but ends well before a retry is due.
    runEventLoop(200);
    EXPECT_EQ(closes, 1);
}

// The server's messages are bounded: a frame or a message beyond the setting closes
// the channel as a failure (close code 1009) without waiting for its payload, and the
// room is joined again as after any close.
TEST_F(SignallingSessionTest, AnOverlongMessageClosesTheChannelAsAFailureAndReconnects)
{
    constexpr int limit = 64 * 1024;
    Settings::signallingMessageLimit = limit;
    const QString prefix = QStringLiteral(R"({"action":"x","data":")");
    const QString suffix = QStringLiteral("\"}");
    const QString atLimit = prefix + QString(limit - prefix.size() - suffix.size(), u'a') + suffix;
    const QString beyond = prefix + u'a' + atLimit.mid(prefix.size());

    struct Case {
        const char* what;
        std::function<void(ScriptedRoomPeer*)> send;
    };
    const Case cases[] = {
        { "one frame", [&](ScriptedRoomPeer* peer) { peer->sendText(beyond); } },
        { "many small frames",
            [&](ScriptedRoomPeer* peer) { peer->sendFragmentedText(beyond, 4096); } },
        // A header that claims 1 GiB and no payload: the client must not wait to read it.
        { "a claimed gigabyte",
            [](ScriptedRoomPeer* peer) { peer->sendTextFrameHeader(1ull << 30); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRoomPeer* peer = openAndWait();
        ASSERT_NE(peer, nullptr);
        QStringList received;
        int failures = 0;
        int closes = 0;
        // The records are this case's only.
        QObject scope;
        QObject::connect(dispatcher->session(), &SignallingSession::message, &scope,
            [&](const QString& text) { received.append(text); });
        auto* connection = static_cast<SignallingConnection*>(App::im.get());
        QObject::connect(connection, &SignallingConnection::failed, &scope, [&] { ++failures; });
        QObject::connect(connection, &SignallingConnection::closed, &scope, [&] { ++closes; });

        peer->sendFragmentedText(atLimit, 8192);
        ASSERT_TRUE(waitUntil([&] { return received.contains(atLimit); }));
        c.send(peer);
        ASSERT_TRUE(waitUntil([&] { return closes > 0; }));
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(waitUntil([&] { return peer->closeCode() == 1009 || !peer->isConnected(); }));
        EXPECT_EQ(received.size(), 1);
    }
    // The last close is followed by the usual reopening.
    const int before = int(server.peers().size());
    EXPECT_TRUE(waitUntil([&] { return server.peers().size() > before; }, 9000));
}

// Making the network connection and answering the handshake have 10,000 ms each. The
// connection is held up by a full accept queue (the kernel drops the SYN and the client
// sends it again after one and three seconds); the request is then never answered.
TEST(SignallingConnectionTest, TheHandshakeHasTenSecondsFromItsRequest)
{
    QTcpServer server;
    server.setListenBacklogSize(0);
    server.setMaxPendingConnections(1);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // One connection in the server's list and one in the kernel's queue fill both.
    QTcpSocket first;
    QTcpSocket second;
    first.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitUntil([&] { return server.hasPendingConnections(); }));
    second.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitUntil([&] { return second.state() == QAbstractSocket::ConnectedState; }));

    SignallingConnection connection;
    int failures = 0;
    int closes = 0;
    QObject::connect(&connection, &SignallingConnection::failed, [&] { ++failures; });
    QObject::connect(&connection, &SignallingConnection::closed, [&] { ++closes; });
    QElapsedTimer clock;
    clock.start();
    connection.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/websocket/").arg(server.serverPort())));
    runEventLoop(1500);
    // Room again: the client's next SYN (about three seconds in) gets through.
    std::unique_ptr<QTcpSocket> taken(server.nextPendingConnection());
    qint64 requestAt = -1;
    std::vector<std::unique_ptr<QTcpSocket>> accepted;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            accepted.emplace_back(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
                if (socket->readAll().contains("Upgrade") && requestAt < 0)
                    requestAt = clock.elapsed();
            });
        }
    });
    ASSERT_TRUE(waitUntil([&] { return closes > 0; }, 20000));
    ASSERT_GT(requestAt, 1500) << "the connection was not held up";
    EXPECT_GE(clock.elapsed() - requestAt, 9900);
    EXPECT_EQ(failures, 1);
}

TEST_F(SignallingSessionTest, LongTextsLeaveInFramesOfAtMost16384Bytes)
{
    ScriptedRoomPeer* peer = openAndWait();
    const QString text = QStringLiteral(R"({"action":"public_msg","message":")")
        + QString(40000, u'x') + QStringLiteral("\"}");
    App::im.get()->send(text);
    ASSERT_TRUE(waitUntil([&] { return peer->texts().contains(text); }));
    // The text is 40036 bytes long, which needs three frames of 16384. The users request may add a
    // frame of its own, hence no exact count.
    EXPECT_GE(peer->dataFrameSizes().size(), 3);
    for (int size : peer->dataFrameSizes())
        EXPECT_LE(size, 16384);
}

TEST_F(SignallingSessionTest, EachTextIsDispatchedOnceAndBadTextsKeepTheChannelOpen)
{
    ScriptedRoomPeer* peer = openAndWait();
    int messages = 0;
    QObject::connect(dispatcher->session(), &SignallingSession::message, [&] { ++messages; });
    // Three bad texts come first: no JSON, an array instead of an object, and brackets that are
    // never closed. Each still counts as a message.
    peer->sendText(QStringLiteral("not json"));
    peer->sendText(QStringLiteral("[1,2]"));
    peer->sendText(QString(100000, u'['));
    // The users member is itself a string of JSON, and the name inside it is percent-encoded, so
    // it is decoded in two further steps.
    peer->sendText(QStringLiteral(
        R"({"action":"get_users","users":"[{\"id\":\"7\",\"username\":\"%E6%9D%8E\"}]"})"));
    ASSERT_TRUE(waitUntil([&] { return messages == 4; }));
    runEventLoop(200);
    EXPECT_EQ(messages, 4);
    ASSERT_EQ(App::userlist().size(), 1);
    EXPECT_EQ(App::userlist().at(0)->text("username"), QStringLiteral("李"));
    EXPECT_TRUE(App::im.get()->isOpen());
    EXPECT_TRUE(peer->isOpen());
}

} // namespace

namespace {

QString compactText(const QJsonValue& value)
{
    return QString::fromUtf8(value.isArray()
            ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// A class's history is one message of tens of megabytes: it arrives with the channel
// kept, read off the event thread, and the messages around it keep their order.
TEST_F(SignallingSessionTest, ALargeMessageIsReadWholeAndInOrderWithTheChannelKept)
{
    ScriptedRoomPeer* peer = openAndWait();
    ASSERT_NE(peer, nullptr);
    QList<QJsonObject> read;
    QObject::connect(dispatcher->session(), &SignallingSession::messageRead,
        [&](const QJsonObject& message) { read.append(message); });

    // 20 MB: more than the old bound of 16 MiB allowed.
    QJsonArray records;
    const QString body(400, u'm');
    while (records.size() * 420 < 20 * 1000 * 1000)
        records.append(QJsonObject { { "userid", "2" }, { "message", body } });
    const QString history = compactText(
        QJsonObject { { "action", "chathistory" }, { "data", compactText(records) } });
    ASSERT_GT(history.size(), 16 * 1024 * 1024);
    const QString small = compactText(
        QJsonObject { { "action", "public_msg" }, { "data", R"([{"userid":"3"}])" } });

    peer->sendText(QStringLiteral(R"({"action":"first"})"));
    peer->sendText(history);
    peer->sendText(QStringLiteral("not json"));
    peer->sendText(small);
    ASSERT_TRUE(waitUntil([&] { return read.size() == 3; }, 60000));
    EXPECT_EQ(read[0].value("action").toString(), "first");
    EXPECT_EQ(read[1].value("action").toString(), "chathistory");
    // Its nested records are read too, on the worker.
    ASSERT_TRUE(read[1].value("data").isArray());
    EXPECT_EQ(read[1].value("data").toArray().size(), records.size());
    EXPECT_EQ(read[2].value("data").toArray(), (QJsonArray { QJsonObject { { "userid", "3" } } }));
    EXPECT_TRUE(App::im.get()->isOpen());
    EXPECT_TRUE(peer->isOpen());
    EXPECT_EQ(server.peers().size(), 1);
}

} // namespace
