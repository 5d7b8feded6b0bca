/*
 * Exercises the alerts from opening to disappearance. The functions in Alerts open an alert
 * without blocking, and the tests find it again through last() or open(). An alert ends by
 * answer(), which stands for a button, by a real click, or by dismiss(), which calls nobody back.
 * It leaves the open list at once, but the object is deleted later by the event loop.
 */
#include "platform/Alerts.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Button = Alert::Button;

QStringList labels(const Alert* alert)
{
    QStringList texts;
    for (const QAbstractButton* button : alert->QMessageBox::buttons())
        texts << button->text();
    // The order of buttons in a message box depends on the platform's style, so the labels are
    // sorted; expected lists must follow the same order by character code.
    texts.sort();
    return texts;
}

class AlertsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (Alert* alert : Alerts::open())
            alert->dismiss();
        // No event loop runs between tests, so the deferred deletions are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(AlertsTest, TheThreeKindsCarryTheTitleAndTheirButtons)
{
    struct Case {
        Alert* alert;
        QStringList labels;
    };
    const Case cases[] = {
        { Alerts::message("请输入消息!"), { "确定" } },
        { Alerts::confirm("确认退出吗？", nullptr, [] {}), { "取消", "确定" } },
        { Alerts::ask("其他用户同步打开此文件吗？", { Button::Yes, Button::No, Button::Close },
              nullptr, [](Button) {}),
            { "关闭", "取消", "确定" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.alert->windowTitle(), "提示信息");
        EXPECT_EQ(labels(c.alert), c.labels);
        EXPECT_TRUE(c.alert->isVisible());
        EXPECT_FALSE(c.alert->isModal());
    }
    EXPECT_EQ(Alerts::open().size(), 3);
    EXPECT_EQ(Alerts::last(), cases[2].alert);
}

TEST_F(AlertsTest, ConfirmActsOnlyOnYes)
{
    int confirmed = 0;
    Alerts::confirm("确认退出吗？", nullptr, [&] { ++confirmed; });
    EXPECT_TRUE(Alerts::last()->answer(Button::No));
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(Alerts::open().isEmpty());

    Alerts::confirm("确认退出吗？", nullptr, [&] { ++confirmed; });
    // A confirmation has no Close button, so this answer is refused and the alert stays open for
    // the Yes that follows.
    EXPECT_FALSE(Alerts::last()->answer(Button::Close));
    EXPECT_TRUE(Alerts::last()->answer(Button::Yes));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Alerts::open().isEmpty());
}

TEST_F(AlertsTest, AClickOnAButtonAnswersAndTheAlertGoesAway)
{
    QList<Button> answers;
    QPointer<Alert> alert
        = Alerts::ask("其他用户同步打开此文件吗？", { Button::Yes, Button::No, Button::Close },
            nullptr, [&](Button button) { answers << button; });
    QAbstractButton* close = nullptr;
    for (QAbstractButton* button : alert->QMessageBox::buttons()) {
        if (button->text() == "关闭")
            close = button;
    }
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(answers, QList<Button>({ Button::Close }));
    // The deletion is only queued by the click; once it is delivered the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
}

TEST_F(AlertsTest, AnAnswerIsDroppedWhenItsContextIsGone)
{
    int confirmed = 0;
    auto* context = new QObject;
    Alerts::confirm("确认退出吗？", context, [&] { ++confirmed; });
    delete context;
    // The alert still accepts the answer and reports success; just the callback is skipped,
    // because its context no longer exists.
    EXPECT_TRUE(Alerts::last()->answer(Button::Yes));
    EXPECT_EQ(confirmed, 0);
}

TEST_F(AlertsTest, AnAnswerMayOpenTheNextAlert)
{
    Alerts::confirm("确认退出吗？", nullptr, [] { Alerts::message("按下 Home键 自动退出"); });
    Alerts::last()->answer(Button::Yes);
    // The first alert has left the list, so the one that remains was opened from inside its
    // callback.
    ASSERT_EQ(Alerts::open().size(), 1);
    EXPECT_EQ(Alerts::last()->text(), "按下 Home键 自动退出");
}

TEST_F(AlertsTest, TextIsShownAsPlainTextAndDismissAnswersNothing)
{
    int answers = 0;
    Alert* alert = Alerts::ask(
        "<b>张三</b> & <a href='x'>", { Button::Yes }, nullptr, [&](Button) { ++answers; });
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    EXPECT_EQ(alert->text(), "<b>张三</b> & <a href='x'>");
    alert->dismiss();
    EXPECT_TRUE(Alerts::open().isEmpty());
    EXPECT_EQ(answers, 0);
}

} // namespace
