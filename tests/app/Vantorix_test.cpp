#include "app/Vantorix.h"

#include "components/Setup/CameraVideo.h"
#include "components/Setup/testEquipment.h"
#include "media/CaptureRegistry.h"

#include "components/Module/TabNavigator.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "platform/ViewNavigator.h"
#include "support/LocalRoom.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingWebView.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"
#include "util/Base64.h"
#include "views/BrowserView.h"
#include "views/ClassroomNavigation.h"
#include "views/MainView.h"
#include "views/MyView.h"
#include "views/NewVersionView.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::runEventLoop;
using testsupport::waitUntil;

// The name holds a blank so that its encoding is tested on the way to the room. The extra text
// follows the room directly and must start with "&".
QString link(
    const QString& room, const QString& extra = QString(), const QString& id = QStringLiteral("7"))
{
    return QStringLiteral(
        "vantorix://action=gotomeeting&id=%1&username=%2&title=%3&role=3&room=%4%5")
        .arg(id, Base64::encodeUtf8(QStringLiteral("李 雷")),
            Base64::encodeUtf8(QStringLiteral("课")), room, extra);
}

// Runs one local room server and at most one client per test. Subclasses pass arguments to the
// server through the constructor.
class VantorixTest : public ::testing::Test {
protected:
    explicit VantorixTest(QStringList roomArguments = {})
        : m_room(std::move(roomArguments))
    {
    }

    void SetUp() override
    {
        Model::resetForTests();
        ASSERT_TRUE(m_room.start());
        // With the microphone granted, start-up asks for no permission, so no pending request gets
        // in the way of the other tests.
        m_device.setGranted(DeviceServices::Permission::Microphone, true);
    }

    void TearDown() override
    {
        // Alerts are closed while the application still exists. After it is gone the event loop
        // runs briefly, so that queued work ends before the model is reset.
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        m_app.reset();
        runEventLoop(50);
        Model::resetForTests();
    }

    // Creates the client on first use, not in SetUp(), so that a test can still change permissions
    // or App addresses that have to be in place before start().
    Vantorix& app()
    {
        if (!m_app) {
            m_app = std::make_unique<Vantorix>();
            m_app->resize(800, 480);
            m_app->show();
            m_app->start();
        }
        return *m_app;
    }
    // Goes through app(), so merely asking for the active view starts the client.
    View* active() { return app().navigator().activeView(); }
    bool inClassroom() { return ClassroomNavigation::isClassroom(active()); }
    // Tells "no alert", which is nullopt, from an alert whose text is empty.
    std::optional<QString> lastAlert()
    {
        Alert* alert = Alerts::last();
        return alert ? std::optional<QString>(alert->text()) : std::nullopt;
    }

    // Declared before m_app, so these outlive the application when the fixture is destroyed.
    LocalRoom m_room;
    RecordingDeviceServices m_device;
    RecordingWebView::Install m_web;
    std::unique_ptr<Vantorix> m_app;
};

TEST_F(VantorixTest, ALinkEntersTheRoomAndJoinsItsChannel)
{
    // A second participant with an id of its own watches the room. It has to be connected before
    // the link is opened, or it could miss the join.
    RoomWatcher watcher(m_room.wsPort(), QStringLiteral("12"), QStringLiteral("900"));
    ASSERT_TRUE(watcher.waitOpen());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));
    // Lower bound for the visit id, which is compared as a number of milliseconds.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    app().doInvokeEvent({ link(QStringLiteral("12")), QStringLiteral("ignored") });

    EXPECT_EQ(User::userid.get(), QStringLiteral("7"));
    EXPECT_EQ(User::username.get(), QStringLiteral("李 雷"));
    EXPECT_EQ(User::role.get(), QStringLiteral("2"));
    EXPECT_EQ(User::room.get(), QStringLiteral("12"));
    EXPECT_GE(User::id->toLongLong(), before);
    // The landing view has loaded the return address and forgotten it: the alert is empty.
    EXPECT_EQ(lastAlert(), QString());
    // The classroom follows after half a second.
    EXPECT_FALSE(inClassroom());
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }));
    EXPECT_EQ(m_device.orientation(), DeviceServices::Orientation::Landscape);

    ASSERT_TRUE(waitUntil([] { return App::roominfo->isObject(); }));
    EXPECT_EQ(
        App::roominfo->toObject().value("note").toString(), QStringLiteral("欢迎来到演示课堂"));

    // The room's record is the proof that the join was sent and passed on, beyond what the
    // client's own model says. In it the name is percent-encoded UTF-8, with the blank as %20.
    ASSERT_TRUE(waitUntil([&] { return watcher.user("joined", "7").has_value(); }));
    const QJsonObject record = *watcher.user("joined", "7");
    EXPECT_EQ(record.value("id").toString(), User::id.get());
    EXPECT_EQ(record.value("roomid").toString(), QStringLiteral("12"));
    EXPECT_EQ(record.value("role").toString(), QStringLiteral("2"));
    EXPECT_EQ(record.value("username").toString(), QStringLiteral("%E6%9D%8E%20%E9%9B%B7"));
    EXPECT_EQ(record.value("video").toString(), QStringLiteral("off"));
}

TEST_F(VantorixTest, AReturnAddressFromTheLinkIsShownAndKept)
{
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));
    app().doInvokeEvent({ link(QStringLiteral("12"),
        QStringLiteral("&redirecturl=")
            + Base64::encodeUtf8(QStringLiteral("https%3A%2F%2Fback.example%2F"))) });
    // The link carries the address percent-encoded inside Base64. The model and the alert both
    // show it with the two layers removed.
    EXPECT_EQ(App::redirecturl.get(), QStringLiteral("https://back.example/"));
    EXPECT_EQ(lastAlert(), QStringLiteral("https://back.example/"));
}

TEST_F(VantorixTest, TheUserCountAdmitsOrRefuses)
{
    // The watcher is the one user being counted: one inside against a limit of 1 is full, against
    // a limit of 2 there is room.
    RoomWatcher watcher(m_room.wsPort(), QStringLiteral("r1"), QStringLiteral("901"));
    ASSERT_TRUE(watcher.waitOpen());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));

    // One user inside: a limit of one refuses, an empty limit refuses.
    for (const QString& maxnum : { QStringLiteral("1"), QString() }) {
        SCOPED_TRACE(maxnum.toStdString());
        app().doInvokeEvent({ link(QStringLiteral("r1"), QStringLiteral("&maxnum=") + maxnum) });
        ASSERT_TRUE(waitUntil([&] { return lastAlert() == QStringLiteral("直播间人数已满"); }));
        // Waits longer than the half-second entry delay, so an entry that was merely late would
        // show up here.
        runEventLoop(700);
        EXPECT_FALSE(inClassroom());
        // The visit's values are stored even though entry is refused.
        EXPECT_EQ(User::room.get(), QStringLiteral("r1"));
        // Without this the next round would find the old alert and pass before its own answer
        // came.
        Alerts::last()->dismiss();
    }

    // A limit of two lets the participant in at once, without the half-second delay.
    app().doInvokeEvent({ link(QStringLiteral("r1"), QStringLiteral("&maxnum=2")) });
    // The 400 ms bound is shorter than the ordinary entry delay, so a delayed entry would fail
    // here.
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }, 400));
}

TEST_F(VantorixTest, AnUnreachableUserCountLetsTheParticipantIn)
{
    // Nothing is expected to answer on this local port, so the count request fails. The address is
    // set before active() starts the client below.
    App::getusernum = QStringLiteral("http://127.0.0.1:1/api/?action=getusernum&room={room}");
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));
    app().doInvokeEvent({ link(QStringLiteral("r2"), QStringLiteral("&maxnum=5")) });
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }));
}

TEST_F(VantorixTest, ASecondLinkInClassReplacesTheVisit)
{
    RoomWatcher first(m_room.wsPort(), QStringLiteral("a"), QStringLiteral("902"));
    RoomWatcher second(m_room.wsPort(), QStringLiteral("b"), QStringLiteral("903"));
    ASSERT_TRUE(first.waitOpen() && second.waitOpen());
    app().doInvokeEvent({ link(QStringLiteral("a")) });
    ASSERT_TRUE(waitUntil([&] { return first.user("joined", "7").has_value(); }));
    // Copied, because the second link overwrites User::id.
    const QString firstVisit = User::id;
    // Used for comparison alone and not dereferenced later, as the view may be gone once it is
    // replaced.
    View* firstClassroom = active();
    // Lets the clock move on between the two visits, whose ids must differ.
    runEventLoop(5);

    app().doInvokeEvent({ link(QStringLiteral("b"), QString(), QStringLiteral("8")) });
    ASSERT_TRUE(waitUntil([&] { return second.user("joined", "8").has_value(); }));
    EXPECT_NE(User::id.get(), firstVisit);
    EXPECT_EQ(User::room.get(), QStringLiteral("b"));
    EXPECT_TRUE(inClassroom());
    EXPECT_NE(active(), firstClassroom);
    // Replaced, not stacked: leaving goes straight back to the landing view.
    EXPECT_EQ(app().navigator().length(), 2);
    // The first visit has ended: its room sees it leave.
    ASSERT_TRUE(waitUntil([&] { return first.user("exit", "7").has_value(); }));
}

TEST_F(VantorixTest, LinksWithoutActionCloseTheClientAndOtherActionsDoNothing)
{
    // No arguments at all are not the same as a link without an action: the first does nothing,
    // the second exits.
    app().doInvokeEvent({});
    app().doInvokeEvent({ QStringLiteral("vantorix://action=open&id=1") });
    EXPECT_FALSE(m_device.calls().contains("exit"));
    app().doInvokeEvent({ QStringLiteral("vantorix://id=1") });
    EXPECT_TRUE(m_device.calls().contains("exit"));
}

TEST_F(VantorixTest, StartUpKeepsAwakeRoutesVoiceAndAsksForPermissionsInTurn)
{
    // Has to come before app(), since the permissions are looked at during start-up.
    m_device.setGranted(DeviceServices::Permission::Microphone, false);
    app();
    EXPECT_TRUE(m_device.calls().contains("keepAwake on"));
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Microphone), 1);
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Camera), 0);
    // Even a refusal moves the sequence on: the camera is asked after the microphone has been
    // answered, whatever the answer.
    ASSERT_TRUE(m_device.answerPermission(DeviceServices::Permission::Microphone, false));
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Camera), 1);
}

TEST_F(VantorixTest, WithTheMicrophoneGrantedTheCameraIsNotAsked)
{
    app();
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Microphone), 0);
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Camera), 0);
}

TEST_F(VantorixTest, TheCurrentVersionShowsNoUpdateScreen)
{
    app();
    // Gives the version check time to finish, so that an update screen would have appeared by now.
    runEventLoop(500);
    EXPECT_TRUE(qobject_cast<BrowserView*>(active()));
    EXPECT_TRUE(App::updatejson->isNull());
}

// The server announces version 3, which the client takes as newer than its own.
class VantorixUpdateTest : public VantorixTest {
protected:
    VantorixUpdateTest()
        : VantorixTest({ QStringLiteral("--update-version"), QStringLiteral("3") })
    {
    }
};

TEST_F(VantorixUpdateTest, ANewerVersionIsPushedOverTheLandingView)
{
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<NewVersionView*>(active()) != nullptr; }));
    EXPECT_EQ(NewVersionView::downloadAddress(), m_room.httpBase() + QStringLiteral("/download/"));
    // Drops the calls made during start-up, so the exact comparison below sees just what the click
    // causes.
    m_device.clearCalls();
    static_cast<NewVersionView*>(active())->updateButton()->click();
    EXPECT_EQ(m_device.calls(), QStringList { "openUrl " + NewVersionView::downloadAddress() });
    // Opening the download page leaves the update screen in place.
    EXPECT_TRUE(qobject_cast<NewVersionView*>(active()));
}

// The update answer is held back for 1500 ms, well past the half-second entry delay, so that it
// arrives when the participant is already in class.
class VantorixLateUpdateTest : public VantorixTest {
protected:
    VantorixLateUpdateTest()
        : VantorixTest({ QStringLiteral("--update-version"), QStringLiteral("2.1"),
            QStringLiteral("--update-delay"), QStringLiteral("1500") })
    {
    }
};

TEST_F(VantorixLateUpdateTest, AnUpdateThatArrivesInClassWaitsUntilTheClassroomIsLeft)
{
    app().doInvokeEvent({ link(QStringLiteral("12")) });
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }));
    // The late answer is remembered as pending and does not push a view over the classroom.
    ASSERT_TRUE(waitUntil([&] { return app().isUpdatePending(); }));
    EXPECT_TRUE(inClassroom());

    // Leaving the classroom: the stack is cleared and a landing view pushed.
    static_cast<MainView*>(active())->pushBrowserView();
    // Returning to the landing view releases the pending update, and showing it clears the flag.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<NewVersionView*>(active()) != nullptr; }));
    EXPECT_FALSE(app().isUpdatePending());
}

} // namespace

// The settings tab's button asks the application, which opens a new device test each
// time; closing closes the one opened last.
TEST_F(VantorixTest, TheSettingsTabOpensADeviceTestEachTime)
{
    // A static setting that outlasts this test, which is why the last line changes it to
    // WhenNoDevice.
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    m_device.setGranted(DeviceServices::Permission::Camera, true);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));
    app().doInvokeEvent({ link(QStringLiteral("12")) });
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }));
    auto* shell = qobject_cast<MainView*>(active());
    ASSERT_TRUE(shell);
    shell->navchangeHandler(MainView::MyTab);
    auto* settings = qobject_cast<MyView*>(shell->tabNavigator()->activeView(MainView::MyTab));
    ASSERT_TRUE(settings);

    settings->findChild<QAbstractButton*>("testequipment")->click();
    // App::testequipment refers to the test opened last. The QPointer turns null when its object
    // is deleted, which is how closing is observed below.
    QPointer<testEquipment> first = qobject_cast<testEquipment*>(App::testequipment.get());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    settings->findChild<QAbstractButton*>("testequipment")->click();
    QPointer<testEquipment> second = qobject_cast<testEquipment*>(App::testequipment.get());
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible()) << "an earlier one is not closed";

    // Both tests get a running camera, so that closing one can be shown to leave the other's video
    // alone.
    first->communication(QJsonObject { { "action", "playcamera" } });
    second->communication(QJsonObject { { "action", "playcamera" } });
    app().closetestequipment();
    // Closing also deletes the second test, after a turn of the event loop. The first keeps its
    // window and its video.
    ASSERT_TRUE(waitUntil([&] { return !second; }));
    EXPECT_TRUE(first && first->isVisible() && first->video());
    app().closetestequipment(); // nothing open as the last one: nothing happens
    EXPECT_TRUE(first);
    first->close();
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
}
