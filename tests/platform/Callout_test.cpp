#include "platform/Callout.h"
#include "skins/SkinStyle.h"
#include "support/Wait.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

using testsupport::waitUntil;

namespace {

// The skin gives the callout its margins; the application's style dresses it.
class CalloutTest : public ::testing::Test {
protected:
    void SetUp() override { QApplication::setStyle(new SkinStyle); }
};

} // namespace

// A callout opens under the control with its arrow at the control's middle; near the
// screen's bottom it opens above, and near its right edge it moves in, the arrow still on
// the control. It takes its content's size with the skin's frame and arrow around it.
TEST_F(CalloutTest, OpensAtTheControlWithItsArrowOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Row {
        QPoint control;
        const char* direction;
    };
    const Row rows[] = {
        { screen.topLeft() + QPoint(40, 40), "up" },
        { QPoint(screen.left() + 40, screen.bottom() - 60), "down" },
        { QPoint(screen.right() - 50, screen.top() + 40), "up" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.direction);
        QWidget owner;
        owner.setGeometry(QRect(row.control, QSize(40, 30)));
        owner.show();
        QPointer<Callout> callout = new Callout;
        auto* content = new QWidget;
        content->setFixedSize(100, 60);
        callout->setContent(content);
        callout->open(&owner);
        ASSERT_TRUE(waitUntil([&] { return callout->isVisible(); }));
        const QRect control(owner.mapToGlobal(QPoint(0, 0)), owner.size());
        const bool up = QString(row.direction) == "up";
        EXPECT_EQ(callout->property("arrowDirection").toString(), row.direction);
        EXPECT_EQ(callout->size(), QSize(104, 74));
        if (up)
            EXPECT_EQ(callout->geometry().top(), control.bottom() + 1);
        else
            EXPECT_EQ(callout->geometry().bottom(), control.top() - 1);
        EXPECT_LE(callout->geometry().right(), screen.right());
        EXPECT_EQ(callout->x() + callout->property("arrowPosition").toInt(), control.left() + 20);
        EXPECT_EQ(content->geometry(), QRect(QPoint(2, up ? 12 : 2), QSize(100, 60)));
        callout->close();
        ASSERT_TRUE(waitUntil([&] { return callout.isNull(); }));
    }
}

// Without a control to point at, it opens where it stands and shows no arrow.
TEST_F(CalloutTest, WithoutAControlItHasNoArrow)
{
    QPointer<Callout> callout = new Callout;
    auto* content = new QWidget;
    content->setFixedSize(50, 40);
    callout->setContent(content);
    callout->open(nullptr);
    ASSERT_TRUE(waitUntil([&] { return callout->isVisible(); }));
    EXPECT_EQ(callout->property("arrowDirection").toString(), "none");
    EXPECT_EQ(callout->size(), QSize(54, 44));
    callout->close();
    ASSERT_TRUE(waitUntil([&] { return callout.isNull(); }));
}
