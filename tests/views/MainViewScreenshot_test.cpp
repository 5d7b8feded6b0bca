#include "support/ClassroomHarness.h"
#include "support/Wait.h"

#include "model/App.h"
#include "model/User.h"
#include "views/MainView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPixmap>
#include <gtest/gtest.h>

#include <iostream>

// Renders the classroom at 1280 by 720 with a Chinese roster and a chat text being
// typed, for a person to look at; nothing is compared.
TEST(MainViewScreenshot, RendersTheClassroom)
{
    ClassroomHarness room;
    User::id = "1700000000001";
    User::username = "李同学";
    MainView* shell = room.enter();
    ASSERT_TRUE(shell);
    room.serverSendsUsers({ ClassroomHarness::userRecord("1700000000001", "李同学"),
        ClassroomHarness::userRecord("2", "王老师"), ClassroomHarness::userRecord("3", "张 伟"),
        ClassroomHarness::userRecord("4", "陈小红") });
    ASSERT_TRUE(testsupport::waitUntil([] { return App::userlist().size() == 4; }));

    shell->findChild<QAbstractButton*>("handon")->click();
    shell->findChild<QAbstractButton*>("chaticon")->click();
    shell->chatInput()->setText("老师好，今天讲第三章 <习题> & 例题");
    shell->communication({ { "action", "showprofile" } });
    testsupport::runEventLoop(100);

    const QPixmap picture = room.navigator.grab();
    EXPECT_EQ(picture.size(), QSize(1280, 720));
    const QString path = QStringLiteral(VANTORIX_BINARY_DIR "/mainview-1280x720.png");
    ASSERT_TRUE(picture.save(path));
    std::cout << "screenshot: " << path.toStdString() << std::endl;
}
