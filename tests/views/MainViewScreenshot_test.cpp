#include "support/ClassroomHarness.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingSoundOutput.h"
#include "support/Typing.h"
#include "support/Wait.h"
#include "support/WhiteboardHarness.h"

#include "components/Setup/CameraVideo.h"
#include "components/Setup/testEquipment.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "media/CaptureRegistry.h"
#include "model/App.h"
#include "model/User.h"
#include "platform/Alert.h"
#include "skins/SkinStyle.h"
#include "text/ChatBody.h"
#include "util/UriCode.h"
#include "views/MainView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>

namespace {

// Writes a picture beside the test programs, where a person looks at it.
void keep(const QPixmap& picture, const char* name)
{
    EXPECT_EQ(picture.size(), QSize(1280, 720)) << name;
    const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/") + QLatin1String(name);
    ASSERT_TRUE(picture.save(path)) << name;
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}

// A document page as the meeting server keeps it: a JPEG with a heading and a few lines.
QByteArray lessonPage()
{
    QImage page(960, 540, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QFont heading = painter.font();
        heading.setPixelSize(40);
        heading.setBold(true);
        painter.setFont(heading);
        painter.drawText(QRect(60, 40, 840, 70), Qt::AlignLeft, "第三章 函数与极限");
        QFont body = heading;
        body.setPixelSize(26);
        body.setBold(false);
        painter.setFont(body);
        const char* lines[] = { "3.1 数列的极限", "3.2 函数的极限", "3.3 无穷小与无穷大",
            "例题：求 lim (1 + 1/n)^n" };
        int y = 150;
        for (const char* line : lines) {
            painter.drawText(QRect(80, y, 800, 40), Qt::AlignLeft, QString::fromUtf8(line));
            y += 70;
        }
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    page.save(&file, "JPG");
    return file.data();
}

} // namespace

// Renders the classroom at 1280 by 720 with a Chinese roster, chat, notice and a chat
// text being typed, for a person to look at; nothing is compared.
TEST(MainViewScreenshot, RendersTheClassroom)
{
    QApplication::setStyle(new SkinStyle);
    ClassroomHarness room;
    User::id = "1700000000001";
    User::username = "李同学";
    App::roominfo
        = QJsonObject { { "note", "欢迎来到第三章：函数与极限。请提前预习课本第 45 页。" } };
    MainView* shell = room.enter();
    ASSERT_TRUE(shell);
    room.serverSendsUsers({ ClassroomHarness::userRecord("1700000000001", "李同学"),
        ClassroomHarness::userRecord("2", "王老师"), ClassroomHarness::userRecord("3", "张 伟"),
        ClassroomHarness::userRecord("4", "陈小红") });
    ASSERT_TRUE(testsupport::waitUntil([] { return App::userlist().size() == 4; }));

    const auto say = [&](const QString& id, const QString& name, const QString& text) {
        return QJsonObject { { "action", "public_msg" }, { "userid", id },
            { "username", UriCode::encodeURI(name) },
            { "message", ChatBody::fromTypedText(text).toMessage() }, { "date", "2024-5-6 10:2:3" },
            { "datetime", "1714960923000" } };
    };
    const QJsonArray records { say("2", "王老师", "同学们好，今天我们讲极限的定义。"),
        say("1700000000001", "李同学", "老师好！"),
        say("3", "张 伟", "老师，第 45 页的习题 <3> 怎么做？") };
    room.serverSends({ { "action", "public_msg" }, { "user", "{}" },
        { "data", QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)) } });
    for (QAbstractButton* button : shell->findChildren<QAbstractButton*>()) {
        if (button->text() == "聊天")
            button->click();
    }
    shell->navchangeHandler(MainView::UserTab);
    testsupport::runEventLoop(300);

    shell->findChild<QAbstractButton*>("handon")->click();
    shell->findChild<QAbstractButton*>("chaticon")->click();
    shell->chatInput()->setText("老师好，今天讲第三章 <习题> & 例题");
    // The chat panel writes privately to the teacher.
    auto* sendto = shell->findChild<QLineEdit*>("sendto");
    sendto->setFocus();
    testsupport::typeText(sendto, "王老师");
    sendto->completer()->popup()->hide();
    shell->communication({ { "action", "showprofile" } });
    testsupport::runEventLoop(100);

    keep(room.navigator.grab(), "mainview-1280x720.png");
}

// The whiteboard tab over a document page, its tools open, for a person to look at.
TEST(MainViewScreenshot, RendersTheWhiteboardTab)
{
    QApplication::setStyle(new SkinStyle);
    WhiteboardHarness room;
    room.http.answer("/files/lesson/1.jpg", lessonPage());
    WhiteboardPanel* panel = room.open();
    ASSERT_TRUE(panel);
    if (auto* tools = panel->findChild<QAbstractButton*>("showtool"); tools && tools->isVisible())
        tools->click();
    testsupport::runEventLoop(300);
    keep(room.navigator.grab(), "whiteboard-1280x720.png");
}

// The settings tab with its radio groups and flat buttons, for a person to look at.
TEST(MainViewScreenshot, RendersTheSettingsTab)
{
    QApplication::setStyle(new SkinStyle);
    ClassroomHarness room;
    User::username = "李同学";
    MainView* shell = room.enter();
    ASSERT_TRUE(shell);
    shell->navchangeHandler(MainView::MyTab);
    testsupport::runEventLoop(100);
    keep(room.navigator.grab(), "settings-1280x720.png");
}

// The device test on its camera page, the preview running, for a person to look at.
TEST(MainViewScreenshot, RendersTheDeviceTest)
{
    QApplication::setStyle(new SkinStyle);
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::Always);
    RecordingDeviceServices device;
    device.setGranted(DeviceServices::Permission::Camera, true);
    auto* popup = new testEquipment(
        [](QObject* parent) { return std::make_unique<RecordingSoundOutput>(parent); });
    popup->show();
    popup->resize(1280, 720);
    popup->selectPage(testEquipment::CameraPage);
    EXPECT_TRUE(testsupport::waitUntil(
        [popup] { return popup->video() && !popup->video()->picture().isNull(); }));
    testsupport::runEventLoop(50);
    keep(popup->grab(), "devicetest-1280x720.png");
    delete popup;
    CaptureRegistry::setSynthetic(CaptureRegistry::Synthetic::WhenNoDevice);
}

// An alert with its skin over a 1280 by 720 backdrop, for a person to look at.
TEST(MainViewScreenshot, RendersAnAlert)
{
    QApplication::setStyle(new SkinStyle);
    auto* alert = new Alert("请输入消息!", "提示信息", { Alert::Button::Yes, Alert::Button::No });
    alert->show();
    testsupport::runEventLoop(50);
    QPixmap picture(1280, 720);
    picture.fill(QColor(0xE9, 0xED, 0xF2));
    {
        QPainter painter(&picture);
        const QPixmap box = alert->grab();
        painter.drawPixmap((1280 - box.width()) / 2, (720 - box.height()) / 2, box);
    }
    alert->dismiss();
    keep(picture, "alert-1280x720.png");
}
