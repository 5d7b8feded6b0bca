#include "skins/FocusRing.h"
#include "skins/SkinStyle.h"
#include "skins/ToggleSkins.h"
#include "support/SkinRender.h"
#include "support/Wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using SkinRender::near;
using SkinRender::pixel;

namespace {

constexpr QRgb kRing = FocusRing::defaultColour | 0xFF000000;

bool ringAt(QWidget& widget, QPoint at)
{
    return near(pixel(SkinRender::grab(widget), at.x(), at.y()), kRing, 12);
}

class FocusRingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QApplication::setStyle(new SkinStyle); }

    void SetUp() override
    {
        auto* column = new QVBoxLayout(&window);
        button->setProperty("skin", "controlBarButton");
        check->setProperty("skin", "CheckBoxSkin");
        input->setProperty("skin", "TextInputSkin");
        for (QWidget* control : { static_cast<QWidget*>(button), static_cast<QWidget*>(check),
                 static_cast<QWidget*>(input) })
            column->addWidget(control);
        window.resize(240, 160);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([this] { return window.isActiveWindow(); }));
    }

    // Moves the focus on by the keyboard, at least once, until it reaches the control.
    void tabTo(QWidget* control)
    {
        int presses = 0;
        do {
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
        } while (++presses < 4 && !control->hasFocus());
        ASSERT_TRUE(control->hasFocus());
    }

    QWidget window;
    QPushButton* button = new QPushButton("发送", &window);
    QCheckBox* check = new QCheckBox("记住我的昵称", &window);
    QLineEdit* input = new QLineEdit(&window);
};

} // namespace

// A push button reached by the keyboard wears the ring along its edge; the same button
// without the focus does not.
TEST_F(FocusRingTest, AButtonReachedByTheKeyboardShowsTheRing)
{
    // The focus a window gives its first control when it opens is not the keyboard's.
    const QPoint top(button->width() / 2, 1);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_FALSE(ringAt(*button, top));
    tabTo(button);
    EXPECT_TRUE(ringAt(*button, top));
    EXPECT_TRUE(ringAt(*button, QPoint(1, button->height() / 2)));
    tabTo(check);
    EXPECT_FALSE(ringAt(*button, top));
}

// The check box's table leaves its label out of the focus indicator: the ring goes round
// the box only.
TEST_F(FocusRingTest, ACheckBoxRingsItsBoxAndNotItsLabel)
{
    tabTo(check);
    const int side = int(ToggleSkins::boxSize);
    QStyleOptionButton option;
    option.initFrom(check);
    const QRect box = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
    ASSERT_EQ(box.width(), side);
    EXPECT_TRUE(ringAt(*check, QPoint(box.center().x(), box.top())));
    EXPECT_TRUE(ringAt(*check, QPoint(box.left(), box.center().y())));
    const QImage picture = SkinRender::grab(*check);
    for (int x = box.right() + 3; x < check->width(); ++x) {
        for (int y : { 0, 1, check->height() - 2, check->height() - 1 })
            EXPECT_FALSE(near(pixel(picture, x, y), kRing, 12)) << x << "," << y;
    }
}

// A text input shows the ring while it has the focus, whichever way the focus came.
TEST_F(FocusRingTest, ATextInputShowsTheRingWhileFocused)
{
    const QPoint top(input->width() / 2, 1);
    EXPECT_FALSE(ringAt(*input, top));
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(10, input->height() / 2));
    ASSERT_TRUE(testsupport::waitUntil([this] { return input->hasFocus(); }));
    EXPECT_TRUE(ringAt(*input, top));
}
