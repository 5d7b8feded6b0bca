#include "support/ClassroomHarness.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingSoundOutput.h"
#include "support/SkinRender.h"
#include "support/Typing.h"
#include "support/Wait.h"
#include "support/WhiteboardHarness.h"

#include "classroom/WhiteboardRight.h"
#include "components/Setup/CameraVideo.h"
#include "components/Setup/testEquipment.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "components/superwindow/IntelligentTitleWindow.h"
#include "media/CaptureRegistry.h"
#include "model/App.h"
#include "model/User.h"
#include "platform/Alert.h"
#include "platform/Alerts.h"
#include "skins/ButtonBarSkin.h"
#include "skins/SkinHost.h"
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
    const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/") + QLatin1String(name);
    ASSERT_TRUE(picture.save(path)) << name;
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}

// A document page as the meeting server keeps it: a JPEG with a heading and a few lines.
// The shell of a student who entered the room.
MainView* enterAsAStudent(ClassroomHarness& room)
{
    User::username = "李同学";
    return room.enter();
}

// A window's picture with the open alerts laid over it where they stand on the screen.
QPixmap withAlerts(QWidget& window)
{
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    for (Alert* alert : Alert::openAlerts())
        painter.drawPixmap(
            alert->geometry().topLeft() - window.geometry().topLeft(), alert->grab());
    return picture;
}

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

// The whiteboard tab over the lesson's first page.
WhiteboardPanel* openOverALesson(WhiteboardHarness& room)
{
    room.http.answer("/files/lesson/1.jpg", lessonPage());
    return room.open();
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
    // The window in front, as a user sees it: the pane active, the typed-in field focused.
    QWidget* window = room.navigator.window();
    window->activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([window] { return window->isActiveWindow(); }));
    sendto->setFocus();
    testsupport::runEventLoop(100);
    EXPECT_TRUE(sendto->hasFocus());

    keep(room.navigator.grab(), "mainview-1280x720.png");
}

// The whiteboard tab over a document page, its tools open, for a person to look at.
TEST(MainViewScreenshot, RendersTheWhiteboardTab)
{
    QApplication::setStyle(new SkinStyle);
    WhiteboardHarness room;
    WhiteboardPanel* panel = openOverALesson(room);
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
    MainView* shell = enterAsAStudent(room);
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

// An alert with its skin over a 1280 by 720 backdrop, for a person to look at: it keeps
// its skin's minimum size and stands whole inside the picture.
TEST(MainViewScreenshot, RendersAnAlert)
{
    QApplication::setStyle(new SkinStyle);
    QWidget backdrop;
    backdrop.setAutoFillBackground(true);
    backdrop.setPalette(QColor(0xE9, 0xED, 0xF2));
    backdrop.resize(1280, 720);
    backdrop.show();
    auto* alert = new Alert(
        "请输入消息!", "提示信息", { Alert::Button::Yes, Alert::Button::No }, &backdrop);
    alert->show();
    ASSERT_TRUE(testsupport::waitUntil([alert] { return alert->isActiveWindow(); }));
    EXPECT_GE(alert->width(), 200);
    EXPECT_GE(alert->height(), 80);
    EXPECT_TRUE(backdrop.geometry().contains(alert->geometry()));
    keep(withAlerts(backdrop), "alert-1280x720.png");
    alert->dismiss();
}

// The shell with the nickname pane while an alert is open over it: the pane is inactive,
// for a person to look at.
TEST(MainViewScreenshot, RendersAnInactivePane)
{
    QApplication::setStyle(new SkinStyle);
    ClassroomHarness room;
    MainView* shell = enterAsAStudent(room);
    ASSERT_TRUE(shell);
    shell->communication({ { "action", "showprofile" } });
    Alert* alert = Alerts::message("昵称不能为空，请输入您的昵称。");
    ASSERT_TRUE(testsupport::waitUntil([alert] { return alert->isActiveWindow(); }));
    testsupport::runEventLoop(50);
    IntelligentTitleWindow* pane = shell->profilePane();
    ASSERT_TRUE(pane->isVisible());
    // Moved below the pane, as a user would by its title bar, so that both show.
    QWidget* window = room.navigator.window();
    alert->move(window->geometry().topLeft()
        + QPoint(
            pane->geometry().center().x() - alert->width() / 2, pane->geometry().bottom() + 24));
    testsupport::runEventLoop(50);
    const QPixmap picture = withAlerts(*window);
    EXPECT_TRUE(SkinHost::of(*pane, *SkinStyle::skinOf(pane)).state().startsWith("inactive"));
    keep(picture, "pane-inactive-1280x720.png");
    alert->dismiss();
}

// The whiteboard tab over a document page, its tools shown to someone without the right to
// draw: the strip shows, faded as a whole; for a person to look at.
TEST(MainViewScreenshot, RendersTheWhiteboardStripWithoutTheRight)
{
    QApplication::setStyle(new SkinStyle);
    WhiteboardHarness room;
    WhiteboardPanel* panel = openOverALesson(room);
    ASSERT_TRUE(panel);
    panel->communication({ { "action", "showtool" } });
    WhiteboardRight::set(false);
    panel->communication({ { "action", "changerole" } });
    testsupport::runEventLoop(300);
    auto* strip = panel->findChild<QWidget*>("_Tool");
    ASSERT_TRUE(strip && strip->isVisible());
    EXPECT_FALSE(strip->isEnabled());
    // Every segment, the selected one too, at most half as opaque as it is with the right.
    for (auto* segment : strip->findChildren<QAbstractButton*>()) {
        const QImage image = SkinRender::grab(*segment);
        const QRgb middle = SkinRender::pixel(image, image.width() / 2, 2);
        EXPECT_LE(qAlpha(middle), 255 * ButtonBarSkin::disabledOpacity + 2)
            << segment->text().toStdString();
    }
    keep(room.navigator.grab(), "whiteboard-noright-1280x720.png");
}
