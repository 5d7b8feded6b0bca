#include "support/ClassroomHarness.h"
#include "support/Typing.h"
#include "support/Wait.h"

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
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>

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

    const QPixmap picture = room.navigator.grab();
    EXPECT_EQ(picture.size(), QSize(1280, 720));
    const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/mainview-1280x720.png");
    ASSERT_TRUE(picture.save(path));
    std::cout << "screenshot: " << path.toStdString() << std::endl;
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
    const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/alert-1280x720.png");
    ASSERT_TRUE(picture.save(path));
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}
