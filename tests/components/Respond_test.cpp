/*
 * Lets a roll-call widget count down in real time and checks its two outlets: the callback, which
 * reports state "0" for an expired count and "1" for an answer, and the connection, which carries
 * the answer to the caller. A start message sets the count going from App::calltherolltime, which
 * therefore has to be stored first.
 */
#include "support/OpenAlerts.h"
#include "support/OpenConnection.h"
#include "support/Wait.h"

#include "components/CallTheRoll/Respond.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "platform/Alerts.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using testsupport::alertTexts;
using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// The link is declared before the widget and so outlives it. It stays closed until a test opens
// it, which lets the countdown test run without a connection.
class RespondTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        User::id = "1700000000001";
        // A quotation mark and non-ASCII characters show that the name survives being written to
        // JSON text and read back.
        User::username = "小\"明";
        User::room = "88";
        User::role = "4";
        respond.callback = [this](const QJsonObject& report) { reports.append(report); };
        respond.show();
    }
    void TearDown() override
    {
        // Closes what a test left open, so that the next one finds just its own alerts in
        // alertTexts().
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        Model::resetForTests();
    }

    void start(int seconds, const QString& fromid)
    {
        App::calltherolltime = seconds;
        respond.setMessage({ { "action", "start" }, { "fromid", fromid } });
    }
    int shownCount() const { return respond.secondLabel()->text().toInt(); }
    static QJsonObject report(const char* state)
    {
        return { { "action", "calltherollcallback" }, { "state", state } };
    }

    OpenConnection link;
    Respond respond;
    QList<QJsonObject> reports;
};

TEST_F(RespondTest, CountsDownAndReportsZeroOneTickAfterReachingZero)
{
    QElapsedTimer clock;
    clock.start();
    start(2, "9");
    EXPECT_EQ(respond.secondLabel()->text(), "2");
    ASSERT_TRUE(waitUntil([&] { return shownCount() == 1; }, 3000));
    ASSERT_TRUE(waitUntil([&] { return shownCount() == 0; }, 3000));
    EXPECT_TRUE(reports.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }, 3000));
    // With 2 seconds the label shows 2 at once, 1 after one second and 0 after two; the report
    // comes on the third tick, at about 3000 ms.
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_EQ(reports, QList { report("0") });
    EXPECT_FALSE(respond.isCounting());
    EXPECT_TRUE(link.takeSent().isEmpty());

    // A roll call without seconds ends on the first tick.
    reports.clear();
    start(0, "9");
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }, 3000));
    EXPECT_EQ(reports, QList { report("0") });
}

TEST_F(RespondTest, AnAnswerGoesToTheCallerAndEndsTheCount)
{
    ASSERT_TRUE(link.open());
    start(20, "9");
    // One tick passes first, so that a count which went on after the answer would show 18 at the
    // end.
    ASSERT_TRUE(waitUntil([&] { return shownCount() == 19; }, 3000));
    respond.respondButton()->click();
    const QJsonObject sent = QJsonDocument::fromJson(link.waitForSent().toUtf8()).object();
    EXPECT_EQ(sent,
        (QJsonObject { { "action", "priavte_msg" }, { "touser", QJsonObject { { "userid", "9" } } },
            { "id", "1700000000001" }, { "username", "小\"明" }, { "room", "88" }, { "role", "4" },
            { "type", "calltherollrespond" } }));
    EXPECT_EQ(reports, QList { report("1") });
    EXPECT_EQ(alertTexts(), QStringList { "签到成功。" });
    EXPECT_FALSE(respond.isCounting());
    runEventLoop(1200);
    EXPECT_EQ(shownCount(), 19);
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(RespondTest, ASecondRollCallReplacesTheFirst)
{
    ASSERT_TRUE(link.open());
    start(20, "9");
    ASSERT_TRUE(waitUntil([&] { return shownCount() == 19; }, 3000));
    start(2, "10");
    EXPECT_EQ(shownCount(), 2);
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }, 5000));
    // Leaves time for a further report, which would break the comparison with a single entry.
    runEventLoop(1200);
    // The first count ended without a report of its own.
    EXPECT_EQ(reports, QList { report("0") });

    start(5, "11");
    respond.respondButton()->click();
    const QJsonObject sent = QJsonDocument::fromJson(link.waitForSent().toUtf8()).object();
    // The caller of the latest message is addressed, not the "9" or "10" of the earlier ones.
    EXPECT_EQ(sent.value("touser").toObject().value("userid").toString(), "11");
}

TEST_F(RespondTest, AnAnswerThatCannotBeSentChangesNothing)
{
    start(20, "9");
    // The first round taps without a connection, the second on a stalled one; in both the count
    // goes on and the answer stays open.
    for (const bool stalled : { false, true }) {
        if (stalled)
            link.openStalled();
        respond.respondButton()->click();
        EXPECT_TRUE(reports.isEmpty());
        EXPECT_TRUE(alertTexts().isEmpty());
        EXPECT_TRUE(respond.isCounting());
    }
    // A later tap, once connected, sends.
    ASSERT_TRUE(link.open());
    respond.respondButton()->click();
    EXPECT_FALSE(link.waitForSent().isEmpty());
    EXPECT_EQ(reports, QList { report("1") });
}

} // namespace
