// The two ways a visit ends without the participant's choice: a host's forced exit and
// the visitor time limit.
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedRoomServer.h"
#include "support/ScriptedShell.h"
#include "support/Wait.h"

#include "components/Exit/ForceExit.h"
#include "components/Visitor/index.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "net/SignallingConnection.h"

#include <QElapsedTimer>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// Gives each test a fresh model, a scripted room server and a device recorder, which notes a
// request to exit so that the test can count it.
class EndOfVisitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        ASSERT_TRUE(server.listen());
    }
    void TearDown() override
    {
        // App::im does not own the connection, so it is cleared here, before the fixture's members
        // are destroyed.
        App::im = nullptr;
        Model::resetForTests();
    }

    // An open signalling channel in `im` of App.
    void openChannel()
    {
        connection = std::make_unique<SignallingConnection>();
        App::im = connection.get();
        connection->open(QUrl(server.imurl() + "x"));
        ASSERT_TRUE(waitUntil([&] { return connection->isOpen(); }));
    }

    RecordingDeviceServices device;
    ScriptedRoomServer server;
    std::unique_ptr<SignallingConnection> connection;
};

TEST_F(EndOfVisitTest, ForcedExitCountsTwoOneZeroThenClosesTheChannelAndExits)
{
    openChannel();
    QList<qint64> exits;
    QElapsedTimer clock;
    ForceExit popup;
    clock.start();
    popup.show(QStringLiteral("系统消息"), QStringLiteral("确认退出课堂吗"));
    EXPECT_EQ(popup.countdownText(), QStringLiteral("3 秒后自动退出"));

    QStringList shown;
    // Polls every 20 ms, far more often than the text changes, so that no step is missed. The loop
    // ends at the first exit or after six seconds.
    while (exits.isEmpty() && clock.elapsed() < 6000) {
        runEventLoop(20);
        if (device.calls().contains("exit"))
            exits.append(clock.elapsed());
        // On an empty list the index is -1, for which value() returns an empty string, so the
        // first text is recorded as well.
        if (shown.value(shown.size() - 1) != popup.countdownText())
            shown.append(popup.countdownText());
    }
    EXPECT_EQ(shown,
        QStringList({ QStringLiteral("3 秒后自动退出"), QStringLiteral("2 秒后自动退出"),
            QStringLiteral("1 秒后自动退出"), QStringLiteral("0 秒后自动退出") }));
    ASSERT_EQ(exits.size(), 1);
    // Zero is shown for a full second too: 3, 2, 1 and 0 make four seconds, less 100 ms of
    // tolerance.
    EXPECT_GE(exits.first(), 3900);
    EXPECT_FALSE(connection->isOpen());
    // A close code of -1 means the peer has not seen the close yet; 1000 is the normal WebSocket
    // closure.
    ASSERT_TRUE(waitUntil([&] { return server.lastPeer()->closeCode() != -1; }));
    EXPECT_EQ(server.lastPeer()->closeCode(), 1000);
    // Longer than one countdown step, so a timer still running would ask for a second exit.
    runEventLoop(1100);
    EXPECT_EQ(device.calls().count("exit"), 1);
}

// Both popups count down the same number, so it falls twice as fast and the four steps take about
// two seconds. Neither popup may show a number below zero.
TEST_F(EndOfVisitTest, TwoForcedExitsShareTheCountAndEndSooner)
{
    QElapsedTimer clock;
    clock.start();
    ForceExit first;
    ForceExit second;
    first.show({}, {});
    second.show({}, {});
    ASSERT_TRUE(waitUntil([&] { return device.calls().contains("exit"); }, 4000));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(first.countdownText().startsWith(u'-'));
    EXPECT_FALSE(second.countdownText().startsWith(u'-'));
}

TEST_F(EndOfVisitTest, AnExitCommandAsksAgainAfterThePopupHasClosed)
{
    // Created on the heap because WA_DeleteOnClose deletes it; the QPointer shows when that has
    // happened.
    auto* popup = new ForceExit;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<ForceExit> watched = popup;
    popup->show({}, {});
    popup->communication({ { "action", "exit" } });
    // The command asks for the exit before it returns, without waiting for the countdown. The
    // second request comes after the popup is gone, so it cannot depend on the popup being alive.
    EXPECT_EQ(device.calls().count("exit"), 1);
    ASSERT_TRUE(waitUntil([&] { return watched.isNull(); }, 400));
    ASSERT_TRUE(waitUntil([&] { return device.calls().count("exit") == 2; }, 1500));
}

TEST_F(EndOfVisitTest, ForcedExitPopupIsCentredOnTheScreen)
{
    // The popup measures 280 by 140: (1280 - 280) / 2 = 500 and (720 - 140) / 2 = 290.
    EXPECT_EQ(ForceExit::centreOn(QSize(1280, 720)), QPoint(500, 290));
}

class VisitorLimitTest : public EndOfVisitTest {
protected:
    void SetUp() override
    {
        EndOfVisitTest::SetUp();
        limit = std::make_unique<Visitor::index>(shell, &host);
        limit->setClock([this] {
            ++clockReads;
            return now;
        });
    }
    void TearDown() override
    {
        limit.reset();
        EndOfVisitTest::TearDown();
    }

    // Waits for the limit's next one-second tick, which reads the clock.
    bool nextTick()
    {
        const int before = clockReads;
        return waitUntil([&] { return clockReads > before; });
    }

    qint64 now = 1'000'000;
    int clockReads = 0;
    ScriptedShell shell;
    QWidget host;
    std::unique_ptr<Visitor::index> limit;
};

TEST_F(VisitorLimitTest, AVisitorGetsSixHundredSecondsFromTheOpenChannelThenTheLandingView)
{
    User::role = QStringLiteral("1");
    host.show();
    runEventLoop(2100); // waiting for the channel: the limit has not started
    now += 5000;
    openChannel();
    ASSERT_TRUE(waitUntil([&] { return limit->endtime == now + 600; }));
    User::role = QStringLiteral("4"); // a later role change does not lift the limit

    now += 600;
    ASSERT_TRUE(nextTick()); // the last second of the limit
    EXPECT_TRUE(shell.events.isEmpty());
    now += 1;
    ASSERT_TRUE(nextTick()); // past it: this very tick tells so
    EXPECT_EQ(shell.take(), QStringList { QStringLiteral("alert 游客身份访问时间到。") });
    QElapsedTimer sinceAlert;
    sinceAlert.start();
    ASSERT_TRUE(waitUntil([&] { return !shell.events.isEmpty(); }, 10000));
    EXPECT_GE(sinceAlert.elapsed(), 2980);
    ASSERT_TRUE(waitUntil([&] { return shell.events.size() == 3; }));
    EXPECT_GE(sinceAlert.elapsed(), 3180);
    EXPECT_EQ(shell.take(),
        QStringList(
            { QStringLiteral("dismiss 游客身份访问时间到。"), "portrait", "push BrowserView" }));
}

TEST_F(VisitorLimitTest, OtherRolesAreNeverLimited)
{
    // The role counts when the limit first finds the channel open. Turning into a visitor
    // afterwards does not start a limit, however far the clock moves.
    User::role = QStringLiteral("2");
    openChannel();
    host.show();
    runEventLoop(1200);
    User::role = QStringLiteral("1");
    now += 100000;
    runEventLoop(2200);
    EXPECT_TRUE(shell.events.isEmpty());
}

TEST_F(VisitorLimitTest, RemovingTheClassroomStopsTheLimit)
{
    User::role = QStringLiteral("1");
    openChannel();
    host.show();
    // Read once when shown, once more when the first tick finds the channel open and
    // starts the limit.
    ASSERT_TRUE(waitUntil([&] { return clockReads >= 2; }));
    now += 601;
    limit.reset();
    runEventLoop(1500);
    EXPECT_TRUE(shell.events.isEmpty());
}

} // namespace
