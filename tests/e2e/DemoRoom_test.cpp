// The demo class of scripts/run, played through as two newcomers would: its servers are
// started by the demo's own script, the host is this process and the student a second
// run of this program, and each taps "举手" once. The room gives each the floor, so both
// publish, and nginx's statistics page lists the two streams with their players.
#include "app/Vantorix.h"
#include "components/Player/Player.h"
#include "components/Video/VideoModule.h"
#include "components/Video/VideoTile.h"
#include "model/App.h"
#include "model/ConfigFile.h"
#include "model/Model.h"
#include "model/ObservableList.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "platform/ViewNavigator.h"
#include "support/NginxRtmpServer.h"
#include "support/NginxStatistics.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingWebView.h"
#include "support/Wait.h"
#include "util/Base64.h"
#include "views/ClassroomNavigation.h"
#include "views/MainView.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <csignal>

#include <sys/prctl.h>

#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

// Set in the second run of this program, which is the student; it names the settings.
const char* studentMark = "VANTORIX_DEMO_STUDENT_SETTINGS";

QString link(const QString& account, const QString& name, int role)
{
    return QStringLiteral(
        "vantorix://action=gotomeeting&id=%1&username=%2&title=%3&role=%4&room=demo")
        .arg(account, Base64::encodeUtf8(name), Base64::encodeUtf8(QStringLiteral("演示课堂")))
        .arg(role);
}

QString firstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

class DemoRoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!NginxRtmpServer::available())
            GTEST_SKIP() << "nginx with the RTMP module is not installed";
        Model::resetForTests();
        m_device.setGranted(DeviceServices::Permission::Camera, true);
        m_device.setGranted(DeviceServices::Permission::Microphone, true);
    }
    void TearDown() override
    {
        stop(m_student);
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        m_app.reset();
        runEventLoop(50);
        stop(m_servers);
        Model::resetForTests();
    }

    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished();
    }

    // A test that crashes must not leave its servers or its second participant behind:
    // they would hold the test runner's output open and keep it waiting.
    static void endWithThisProcess() { prctl(PR_SET_PDEATHSIG, SIGTERM); }

    // nginx and the local room as scripts/run starts them, from this build's programs.
    void startServers()
    {
        m_servers.setProcessChannelMode(QProcess::ForwardedChannels);
        m_servers.setChildProcessModifier(endWithThisProcess);
        m_servers.start(QStringLiteral("bash"),
            { "-c",
                "source \"$0/scripts/lib/demo-room.sh\"; pids=()\n"
                "trap 'kill \"${pids[@]}\" 2>/dev/null; wait' EXIT; trap 'exit 0' TERM\n"
                "start_demo_room \"$1\" \"$2\" || exit 1\n"
                "touch \"$2/ready\"; wait",
                VANTORIX_SOURCE_DIR, VANTORIX_BINARY_DIR, m_dir.path() });
        ASSERT_TRUE(m_servers.waitForStarted());
        ASSERT_TRUE(waitUntil(
            [&] {
                return QFile::exists(m_dir.filePath("ready"))
                    || m_servers.state() == QProcess::NotRunning;
            },
            20000));
        ASSERT_TRUE(QFile::exists(m_dir.filePath("ready"))) << "the demo's servers did not start";
    }

    void startStudent()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(studentMark, settingsPath());
        m_student.setProcessEnvironment(environment);
        m_student.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_student.setChildProcessModifier(endWithThisProcess);
        m_student.start(QCoreApplication::applicationFilePath(),
            { "--gtest_filter=DemoRoom.EachParticipantTapsTheHandAndBothArePublished" });
        ASSERT_TRUE(m_student.waitForStarted());
    }

    // Enters the demo room with the demo's settings and taps "举手" once the classroom is
    // ready, as a participant who has just come in would.
    MainView* enterAndTapTheHand(const QString& account, const QString& name, int role)
    {
        const QString error = ConfigFile::load(settingsPath());
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        m_app = std::make_unique<Vantorix>();
        m_app->resize(1280, 720);
        m_app->show();
        m_app->start();
        m_app->doInvokeEvent({ link(account, name, role) });
        if (!waitUntil(
                [&] { return ClassroomNavigation::isClassroom(m_app->navigator().activeView()); },
                15000))
            return nullptr;
        auto* shell = qobject_cast<MainView*>(m_app->navigator().activeView());
        auto* hand = shell->findChild<QToolButton*>(QStringLiteral("handon"));
        EXPECT_TRUE(hand);
        // The participant is in the roster (the room's channel is open) and the room's
        // settings are known.
        const auto ready = [] {
            const ObservableList& users = App::userlist();
            bool listed = false;
            for (int i = 0; i < users.size(); ++i)
                listed = listed || users.at(i)->id() == User::id.get();
            return listed && App::roominfo.get().isObject();
        };
        if (!hand || !waitUntil(ready, 15000))
            return nullptr;
        QTest::mouseClick(hand, Qt::LeftButton);
        return shell;
    }

    QString settingsPath() const
    {
        return qEnvironmentVariableIsSet(studentMark) ? qEnvironmentVariable(studentMark)
                                                      : m_dir.filePath("client.conf");
    }

    QTemporaryDir m_dir;
    QProcess m_servers;
    QProcess m_student;
    RecordingDeviceServices m_device;
    RecordingWebView::Install m_web;
    std::unique_ptr<Vantorix> m_app;
};

} // namespace

TEST_F(DemoRoom, EachParticipantTapsTheHandAndBothArePublished)
{
    if (qEnvironmentVariableIsSet(studentMark)) {
        // The student: in the room with the floor until the host's run ends it.
        ASSERT_TRUE(enterAndTapTheHand("s1", QStringLiteral("小明"), 3));
        waitUntil([] { return false; }, 120000);
        return;
    }
    startServers();
    const QUrl statistics(firstLine(m_dir.filePath("stat.url")));
    MainView* shell = enterAndTapTheHand("host", QStringLiteral("老师"), 0);
    ASSERT_TRUE(shell);
    startStudent();

    // Two publishers, each played by the other participant (its classroom video area and
    // its video tab).
    QList<NginxStream> streams;
    const bool published = waitUntil(
        [&] {
            streams = NginxStatistics::fetch(statistics);
            return streams.size() == 2
                && std::all_of(streams.begin(), streams.end(),
                    [](const NginxStream& s) { return s.publishers == 1 && s.players >= 1; });
        },
        60000);
    QString listed;
    for (const NginxStream& s : streams)
        listed += QStringLiteral("%1: %2 publisher(s), %3 player(s); ")
                      .arg(s.name)
                      .arg(s.publishers)
                      .arg(s.players);
    ASSERT_TRUE(published) << listed.toStdString();

    // The host sees the student's camera in the classroom video area.
    VideoModule* area = shell->videomodule();
    ASSERT_TRUE(waitUntil([&] { return area->realvideos().size() == 1; }, 20000));
    Player* student = area->realvideos()[0]->player();
    EXPECT_TRUE(waitUntil([&] { return !student->picture().isNull(); }, 20000));
}
