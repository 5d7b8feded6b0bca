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
#include "support/QtPrinters.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingHttpServer.h"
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
#include <QCoreApplication>
#include <QHttpServer>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::runEventLoop;
using testsupport::waitUntil;

QString link(
    const QString& room, const QString& extra = QString(), const QString& id = QStringLiteral("7"))
{
    return QStringLiteral(
        "vantorix://action=gotomeeting&id=%1&username=%2&title=%3&role=3&room=%4%5")
        .arg(id, Base64::encodeUtf8(QStringLiteral("李 雷")),
            Base64::encodeUtf8(QStringLiteral("课")), room, extra);
}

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
        m_device.setGranted(DeviceServices::Permission::Microphone, true);
    }

    void TearDown() override
    {
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        m_app.reset();
        runEventLoop(50);
        Model::resetForTests();
    }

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
    View* active() { return app().navigator().activeView(); }
    bool inClassroom() { return ClassroomNavigation::isClassroom(active()); }
    std::optional<QString> lastAlert()
    {
        Alert* alert = Alerts::last();
        return alert ? std::optional<QString>(alert->text()) : std::nullopt;
    }

    LocalRoom m_room;
    RecordingDeviceServices m_device;
    RecordingWebView::Install m_web;
    std::unique_ptr<Vantorix> m_app;
};

TEST_F(VantorixTest, ALinkEntersTheRoomAndJoinsItsChannel)
{
    RoomWatcher watcher(m_room.wsPort(), QStringLiteral("12"), QStringLiteral("900"));
    ASSERT_TRUE(watcher.waitOpen());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    app().doInvokeEvent({ link(QStringLiteral("12")), QStringLiteral("ignored") });

    EXPECT_EQ(User::userid.get(), QStringLiteral("7"));
    EXPECT_EQ(User::username.get(), QStringLiteral("李 雷"));
    EXPECT_EQ(User::role.get(), QStringLiteral("2"));
    EXPECT_EQ(User::room.get(), QStringLiteral("12"));
    EXPECT_GE(User::id->toLongLong(), before);
    // The landing view has loaded the return address and forgotten it: the alert is
    // still shown, with an empty text, the usual title and its one OK button.
    ASSERT_EQ(Alerts::open().size(), 1);
    EXPECT_EQ(lastAlert(), QString());
    EXPECT_EQ(Alerts::last()->windowTitle(), QStringLiteral("提示信息"));
    EXPECT_EQ(Alerts::last()->buttons(), QList<Alert::Button>({ Alert::Button::Yes }));
    // The classroom follows after half a second.
    EXPECT_FALSE(inClassroom());
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }));
    EXPECT_EQ(m_device.orientation(), DeviceServices::Orientation::Landscape);

    ASSERT_TRUE(waitUntil([] { return App::roominfo->isObject(); }));
    EXPECT_EQ(
        App::roominfo->toObject().value("note").toString(), QStringLiteral("欢迎来到演示课堂"));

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
    EXPECT_EQ(App::redirecturl.get(), QStringLiteral("https://back.example/"));
    EXPECT_EQ(lastAlert(), QStringLiteral("https://back.example/"));
}

TEST_F(VantorixTest, TheUserCountAdmitsOrRefuses)
{
    RoomWatcher watcher(m_room.wsPort(), QStringLiteral("r1"), QStringLiteral("901"));
    ASSERT_TRUE(watcher.waitOpen());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));

    // One user inside: a limit of one refuses, an empty limit refuses.
    for (const QString& maxnum : { QStringLiteral("1"), QString() }) {
        SCOPED_TRACE(maxnum.toStdString());
        app().doInvokeEvent({ link(QStringLiteral("r1"), QStringLiteral("&maxnum=") + maxnum) });
        ASSERT_TRUE(waitUntil([&] { return lastAlert() == QStringLiteral("直播间人数已满"); }));
        runEventLoop(700);
        EXPECT_FALSE(inClassroom());
        EXPECT_EQ(User::room.get(), QStringLiteral("r1"));
        Alerts::last()->dismiss();
    }

    // A limit of two lets the participant in at once, without the half-second delay.
    app().doInvokeEvent({ link(QStringLiteral("r1"), QStringLiteral("&maxnum=2")) });
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }, 400));
}

// An answer that parses but is no object has no `body`, so no count: the room is full.
TEST_F(VantorixTest, AUserCountAnswerThatIsNoObjectRefuses)
{
    QHttpServer counts;
    counts.route("/count/<arg>", [](const QString& answer) { return answer; });
    const quint16 port = counts.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));
    for (const QString& answer : { QStringLiteral("[]"), QStringLiteral("5"),
             QStringLiteral("null"), QStringLiteral("\"3\"") }) {
        SCOPED_TRACE(answer.toStdString());
        App::getusernum = QStringLiteral("http://127.0.0.1:%1/count/%2?room={room}")
                              .arg(port)
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(answer)));
        app().doInvokeEvent({ link(QStringLiteral("r3"), QStringLiteral("&maxnum=50")) });
        ASSERT_TRUE(waitUntil([&] { return lastAlert() == QStringLiteral("直播间人数已满"); }));
        runEventLoop(700);
        EXPECT_FALSE(inClassroom());
        Alerts::last()->dismiss();
    }
    // The same service with an object whose count is below the limit lets the user in.
    App::getusernum = QStringLiteral("http://127.0.0.1:%1/count/%2?room={room}")
                          .arg(port)
                          .arg(QString::fromLatin1(QUrl::toPercentEncoding(R"({"body":3})")));
    app().doInvokeEvent({ link(QStringLiteral("r3"), QStringLiteral("&maxnum=50")) });
    ASSERT_TRUE(waitUntil([&] { return inClassroom(); }));
}

TEST_F(VantorixTest, RoomSettingsAndUserCountRequestsNameTheRoomEncoded)
{
    // A count of five refuses a limit of one, so that a link's entry stops at the landing view.
    RecordingHttpServer site(R"({"code":0,"body":5})");
    ASSERT_TRUE(site.listenLocal());
    App::websiteapi = site.base();
    App::getusernum = site.base() + QStringLiteral("/api/?action=getusernum&room={room}");
    struct Case {
        bool fromLink;
        QString room;
        QString locationRoom;
        QStringList requests;
    };
    const QString odd = QStringLiteral("r#1 x");
    const QString oddQuery = QStringLiteral("r%231%20x");
    const Case cases[] = {
        { true, "12", "12", { "/api/?action=getusernum&room=12", "/api/getRoomInfo?room=12" } },
        { true, odd, odd,
            { "/api/?action=getusernum&room=" + oddQuery, "/api/getRoomInfo?room=" + oddQuery } },
        { false, "12", "12", { "/index.php/api/getRoomInfo?room=12" } },
        // A landing location's room is taken raw, as the page wrote it, and encoded again.
        { false, oddQuery, oddQuery, { "/index.php/api/getRoomInfo?room=r%25231%2520x" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.fromLink ? "link, room " : "landing page, room ") + c.room.toStdString());
        if (inClassroom())
            static_cast<MainView*>(active())->pushBrowserView();
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<BrowserView*>(active()) != nullptr; }));
        site.clear();
        if (c.fromLink) {
            app().doInvokeEvent({ link(c.room, QStringLiteral("&maxnum=1")) });
        } else {
            m_web.last()->visit("https://site.example/gotomeeting?id=42&username=%E6%9D%8E"
                                "&title=t&role=1&room="
                + c.locationRoom);
        }
        ASSERT_TRUE(waitUntil([&] { return site.requests().size() >= c.requests.size(); }));
        QStringList requests = site.requests();
        requests.sort();
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(User::room.get(), c.room);
        for (Alert* alert : Alerts::open())
            alert->dismiss();
    }
}

TEST_F(VantorixTest, AnUnreachableUserCountLetsTheParticipantIn)
{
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
    const QString firstVisit = User::id;
    View* firstClassroom = active();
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
    app().doInvokeEvent({});
    app().doInvokeEvent({ QStringLiteral("vantorix://action=open&id=1") });
    EXPECT_FALSE(m_device.calls().contains("exit"));
    app().doInvokeEvent({ QStringLiteral("vantorix://id=1") });
    EXPECT_TRUE(m_device.calls().contains("exit"));
}

TEST_F(VantorixTest, StartUpKeepsAwakeRoutesVoiceAndAsksForPermissionsInTurn)
{
    m_device.setGranted(DeviceServices::Permission::Microphone, false);
    app();
    EXPECT_TRUE(m_device.calls().contains("keepAwake on"));
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Microphone), 1);
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Camera), 0);
    ASSERT_TRUE(m_device.answerPermission(DeviceServices::Permission::Microphone, false));
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Camera), 1);
}

TEST_F(VantorixTest, TheApplicationDensityIsFixedAt160)
{
    EXPECT_EQ(app().applicationDPI(), 160);
}

TEST_F(VantorixTest, WithTheMicrophoneGrantedTheCameraIsNotAsked)
{
    app();
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Microphone), 0);
    EXPECT_EQ(m_device.pendingRequests(DeviceServices::Permission::Camera), 0);
}

// The update check's reply, while it is under way.
int pendingUpdateChecks()
{
    const QList<QNetworkReply*> replies
        = QCoreApplication::instance()->findChildren<QNetworkReply*>();
    return int(std::count_if(replies.begin(), replies.end(),
        [](QNetworkReply* reply) { return reply->url().toString() == App::checkupdate.get(); }));
}

TEST_F(VantorixTest, TheCurrentVersionShowsNoUpdateScreen)
{
    app();
    ASSERT_EQ(pendingUpdateChecks(), 1);
    // The answer has been read once its reply is gone.
    ASSERT_TRUE(waitUntil([] { return pendingUpdateChecks() == 0; }));
    EXPECT_TRUE(qobject_cast<BrowserView*>(active()));
    EXPECT_TRUE(App::updatejson->isNull());
}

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
    m_device.clearCalls();
    static_cast<NewVersionView*>(active())->updateButton()->click();
    EXPECT_EQ(m_device.calls(), QStringList { "openUrl " + NewVersionView::downloadAddress() });
    EXPECT_TRUE(qobject_cast<NewVersionView*>(active()));
}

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
    ASSERT_TRUE(waitUntil([&] { return app().isUpdatePending(); }));
    EXPECT_TRUE(inClassroom());

    // Leaving the classroom: the stack is cleared and a landing view pushed.
    static_cast<MainView*>(active())->pushBrowserView();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<NewVersionView*>(active()) != nullptr; }));
    EXPECT_FALSE(app().isUpdatePending());
}

} // namespace

// The settings tab's button asks the application, which opens a new device test each
// time; closing closes the one opened last.
TEST_F(VantorixTest, TheSettingsTabOpensADeviceTestEachTime)
{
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
    QPointer<testEquipment> first = qobject_cast<testEquipment*>(App::testequipment.get());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    settings->findChild<QAbstractButton*>("testequipment")->click();
    QPointer<testEquipment> second = qobject_cast<testEquipment*>(App::testequipment.get());
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible()) << "an earlier one is not closed";

    first->communication(QJsonObject { { "action", "playcamera" } });
    second->communication(QJsonObject { { "action", "playcamera" } });
    app().closetestequipment();
    ASSERT_TRUE(waitUntil([&] { return !second; }));
    EXPECT_TRUE(first && first->isVisible() && first->video());
    app().closetestequipment(); // nothing open as the last one: nothing happens
    EXPECT_TRUE(first);
    first->close();
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
}
