// Two participants of a room of the local room through nginx: this process is the host,
// a second client program is the student. Once both have the floor each plays the other
// in the classroom video area and the video tab; a shared screen that ffmpeg publishes
// shows at its own size. The statistics page of nginx counts the play connections.
#include "app/Vantorix.h"
#include "components/Module/TabNavigator.h"
#include "components/Player/Player.h"
#include "components/Video/VideoModule.h"
#include "components/Video/VideoTile.h"
#include "media/CaptureRegistry.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "platform/Alerts.h"
#include "platform/ViewNavigator.h"
#include "support/LocalRoom.h"
#include "support/NginxRtmpServer.h"
#include "support/NginxStatistics.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingWebView.h"
#include "support/RoomWatcher.h"
#include "support/Wait.h"
#include "util/Base64.h"
#include "views/ClassroomNavigation.h"
#include "views/MainView.h"
#include "views/ShareScreenView.h"
#include "views/VideoView.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {
const QString ffmpeg = QStringLiteral("/usr/bin/ffmpeg");
const QString room = QStringLiteral("video-demo");

QString link(const QString& account, const QString& name, int role)
{
    return QStringLiteral(
        "vantorix://action=gotomeeting&id=%1&username=%2&title=%3&role=%4&room=%5")
        .arg(account, Base64::encodeUtf8(name), Base64::encodeUtf8(QStringLiteral("演示课堂")))
        .arg(role)
        .arg(room);
}

class ClassroomVideoThroughNginx : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!NginxRtmpServer::available() || !QFile::exists(ffmpeg))
            GTEST_SKIP() << "nginx with the RTMP module or ffmpeg is not installed";
        Model::resetForTests();
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
        m_device.setGranted(DeviceServices::Permission::Camera, true);
        m_device.setGranted(DeviceServices::Permission::Microphone, true);
        QString error;
        ASSERT_TRUE(m_nginx.start(&error)) << error.toStdString();
        ASSERT_TRUE(m_room.start());
        App::rtmp = m_nginx.address();
    }
    void TearDown() override
    {
        m_student.kill();
        m_student.waitForFinished();
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        m_app.reset();
        runEventLoop(50);
        CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
        Model::resetForTests();
    }

    MainView* enterAsHost()
    {
        m_app = std::make_unique<Vantorix>();
        m_app->resize(1280, 720);
        m_app->show();
        m_app->start();
        m_app->doInvokeEvent(
            { link("host", QStringLiteral("老师"), 0), QStringLiteral("ignored") });
        waitUntil(
            [&] { return ClassroomNavigation::isClassroom(m_app->navigator().activeView()); });
        return qobject_cast<MainView*>(m_app->navigator().activeView());
    }

    void startStudent()
    {
        QFile settings(m_room.settingsPath());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        QFile own(m_studentDir.filePath("client.conf"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write(settings.readAll() + "\nrtmp=" + m_nginx.address().toUtf8() + "\n");
        own.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", m_studentDir.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The student's client is the sanitized program; its web engine trips the type
        // check of deletions, which is the library's, not ours.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0:new_delete_type_mismatch=0");
        m_student.setProcessEnvironment(environment);
        m_student.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_student.start(QStringLiteral(VANTORIX_BINARY_DIR "/src/app/vantorix"),
            { "--config", own.fileName(), link("s1", QStringLiteral("小明"), 3) });
        ASSERT_TRUE(m_student.waitForStarted());
    }

    // Play connections of a stream at nginx.
    int players(const QString& stream)
    {
        return NginxStatistics::players(
            QUrl(QStringLiteral("http://127.0.0.1:%1/stat").arg(m_nginx.statisticsPort())), stream);
    }

    void screenshot(const char* name)
    {
        const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/%1.png").arg(QLatin1String(name));
        ASSERT_TRUE(m_app->grab().save(path));
        std::cout << "screenshot: " << path.toStdString() << std::endl;
    }

    NginxRtmpServer m_nginx { NginxRtmpServer::Options { .statistics = true } };
    LocalRoom m_room;
    RecordingDeviceServices m_device;
    RecordingWebView::Install m_web;
    std::unique_ptr<Vantorix> m_app;
    QTemporaryDir m_studentDir;
    QProcess m_student;
};

} // namespace

TEST_F(ClassroomVideoThroughNginx, HostAndStudentSeeEachOtherAndTheSharedScreen)
{
    RoomWatcher watcher(m_room.wsPort(), room, QStringLiteral("900"));
    ASSERT_TRUE(watcher.waitOpen());
    MainView* shell = enterAsHost();
    ASSERT_TRUE(shell);
    startStudent();
    ASSERT_TRUE(waitUntil([&] { return watcher.user("joined", "s1").has_value(); }, 15000));
    const QString student = watcher.user("joined", "s1")->value("id").toVariant().toString();
    const QString host = User::id.get();
    // The video tab has refilled the list before the floor is given.
    ASSERT_TRUE(waitUntil(
        [&] {
            auto* videos = qobject_cast<VideoView*>(shell->tabNavigator()->activeView(0));
            return videos && videos->isLoaded() && !videos->isRefillPending();
        },
        10000));

    // The host takes the floor and grants it to the student.
    for (const QString& id : { host, student })
        watcher.send({ { "action", "changeuserfields" }, { "id", id }, { "keys", "video,mic" },
            { "values", "on,on" } });

    VideoModule* area = shell->videomodule();
    ASSERT_TRUE(
        waitUntil([&] { return area->realvideos().size() == 1 && area->teacherTile(); }, 10000));
    EXPECT_EQ(area->teacherTile()->id(), host);
    EXPECT_EQ(area->teacherTile()->player()->state(), Player::State::LocalPreview);
    Player* studentTile = area->realvideos()[0]->player();
    EXPECT_EQ(area->realvideos()[0]->id(), student);
    auto* tab = qobject_cast<VideoView*>(shell->tabNavigator()->activeView(0));
    ASSERT_TRUE(tab);
    ASSERT_TRUE(waitUntil([&] { return tab->realvideos().size() == 2; }));
    // The student's camera arrives through nginx, in the area and in the tab.
    ASSERT_TRUE(waitUntil([&] { return !studentTile->picture().isNull(); }, 20000));
    for (VideoTile* tile : tab->realvideos()) {
        if (tile->id() == student) {
            ASSERT_TRUE(waitUntil([&] { return !tile->player()->picture().isNull(); }, 20000));
        }
    }
    // One play connection per tile: the host's area and tab play the student, and the
    // student's program plays the host in its own area and tab.
    EXPECT_TRUE(waitUntil([&] { return players(student) == 2; }, 10000)) << players(student);
    EXPECT_TRUE(waitUntil([&] { return players(host) == 2; }, 20000)) << players(host);
    runEventLoop(500);
    screenshot("classroom-video-host");

    // A screen shared by another participant shows at its own size.
    QProcess screen;
    screen.start(ffmpeg,
        { "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
            "testsrc2=size=800x450:rate=15", "-t", "60", "-c:v", "flv", "-f", "flv",
            m_nginx.address() + "/screen-900" });
    ASSERT_TRUE(screen.waitForStarted());
    watcher.send({ { "action", "broadcast" }, { "type", "sharescreen" }, { "status", "on" },
        { "streamname", "screen-900" }, { "id", "900" }, { "width", 800 }, { "height", 450 } });
    ASSERT_TRUE(waitUntil([&] { return shell->tabNavigator()->selectedIndex() == 2; }));
    ShareScreenView* shared = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            shared = qobject_cast<ShareScreenView*>(shell->tabNavigator()->activeView(2));
            return shared && shared->player() && !shared->player()->picture().isNull();
        },
        20000));
    EXPECT_EQ(shared->publishercontainer()->size(), QSize(800, 450));
    EXPECT_EQ(shared->player()->picture().size(), QSize(800, 450));
    runEventLoop(500);
    screenshot("classroom-shared-screen-host");
    screen.kill();
    screen.waitForFinished();

    // The student leaves with the floor: no play connection of the host is left for it.
    m_student.terminate();
    ASSERT_TRUE(m_student.waitForFinished(10000));
    ASSERT_TRUE(waitUntil([&] { return area->realvideos().isEmpty(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return players(student) == 0; }, 10000)) << players(student);

    // Leaving the classroom leaves no connection at all.
    watcher.send({ { "action", "broadcast" }, { "type", "sharescreen" }, { "status", "on" },
        { "streamname", "screen-900" }, { "id", "900" }, { "width", 800 }, { "height", 450 } });
    ASSERT_TRUE(waitUntil([&] { return players("screen-900") == 1; }, 10000));
    m_app->navigator().popAll();
    // The shell is deleted on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(waitUntil([&] { return players("screen-900") == 0 && players(host) == 0; }, 10000));
}
