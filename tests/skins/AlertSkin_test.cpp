#include "platform/Alert.h"
#include "skins/PanelSkins.h"
#include "skins/SkinHost.h"
#include "skins/SkinStyle.h"
#include "support/SkinRender.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using SkinRender::pixel;

namespace {

using Button = Alert::Button;

// The columns of a picture in which some pixel is dark, as text is.
struct Ink {
    int left = -1;
    int right = -1;
};

Ink inkIn(const QImage& image, const QRect& area)
{
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb p = pixel(image, x, y);
            if (qAlpha(p) > 200 && qGray(p) < 110) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

class AlertSkinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QApplication::setStyle(new SkinStyle); }

    void SetUp() override
    {
        window.resize(900, 600);
        window.show();
    }

    void TearDown() override
    {
        for (Alert* alert : Alert::openAlerts())
            alert->dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Alert* open(const QString& text, const QList<Button>& buttons)
    {
        auto* alert = new Alert(text, "提示信息", buttons, &window);
        alert->show();
        testsupport::waitUntil([alert] { return alert->isVisible(); });
        return alert;
    }

    QWidget window;
};

} // namespace

// An alert keeps its skin's minimum and margins and grows with its text up to two thirds
// of its window's width, where the message wraps; the message keeps the same margin from
// both sides of the box and the buttons stay inside it.
TEST_F(AlertSkinTest, GrowsWithItsTextWithinTheSkinsMinimumAndTwoThirdsOfTheWindow)
{
    const QString longText
        = QString("网络连接已断开，请检查您的网络设置后重新进入教室。").repeated(4);
    struct Case {
        QString text;
        QList<Button> buttons;
        bool wraps;
    };
    const Case cases[] = {
        { "请输入消息!", { Button::Yes }, false },
        { "确认退出吗？", { Button::Yes, Button::No }, false },
        { longText, { Button::Yes, Button::No }, true },
    };
    const QMargins margins = PanelSkins::alertMargins;
    const int widest = window.width() * 2 / 3;
    for (const Case& c : cases) {
        Alert* alert = open(c.text, c.buttons);
        const QSize size = alert->size();
        EXPECT_GE(size.width(), 200) << c.text.toStdString();
        EXPECT_GE(size.height(), 80) << c.text.toStdString();
        EXPECT_LE(size.width(), widest) << c.text.toStdString();
        EXPECT_EQ(alert->contentsMargins(), margins);
        if (c.wraps) {
            EXPECT_EQ(size.width(), widest);
        }

        const QImage picture = SkinRender::grab(*alert);
        const QRect body(0, 0, size.width() - PanelSkins::alertShadowDistance,
            size.height() - PanelSkins::alertShadowDistance);
        // The message's ink, below the title bar and above the buttons.
        const auto* message = alert->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_TRUE(message);
        EXPECT_EQ(message->wordWrap(), c.wraps) << c.text.toStdString();
        const Ink ink = inkIn(picture,
            QRect(0, message->geometry().top(), body.width(), message->geometry().height()));
        ASSERT_GE(ink.left, 0) << c.text.toStdString();
        EXPECT_GE(ink.left, margins.left() - 1) << c.text.toStdString();
        EXPECT_LE(ink.right, body.right() - PanelSkins::alertPadding + 1) << c.text.toStdString();
        if (!c.wraps) {
            // A message of one line stands in the middle of the box.
            EXPECT_NEAR(ink.left - body.left(), body.right() - ink.right, 3)
                << c.text.toStdString();
        }
        const auto* row = alert->findChild<QDialogButtonBox*>("qt_msgbox_buttonbox");
        ASSERT_TRUE(row);
        EXPECT_TRUE(body.marginsRemoved(QMargins(PanelSkins::alertPadding, 0,
                                            PanelSkins::alertPadding, PanelSkins::alertPadding))
                        .contains(row->geometry()))
            << c.text.toStdString();
        alert->dismiss();
    }
}

// The skin draws the whole alert: it is a frameless window, moved by its own title bar and
// by nothing below it; whatever styles it is given, its corners are 4 and it is never
// smaller than 200 by 80.
TEST_F(AlertSkinTest, IsAFramelessWindowMovedByItsTitleBar)
{
    Alert* alert = open("请输入消息!", { Button::Yes });
    EXPECT_TRUE(alert->isWindow());
    EXPECT_TRUE(alert->windowFlags() & Qt::FramelessWindowHint);
    alert->setProperty("cornerRadius", 12);
    alert->repaint();
    const SkinInstance& skin = SkinHost::of(*alert, *SkinStyle::skinOf(alert));
    for (SkinLayer::Corner corner : { SkinLayer::TopLeft, SkinLayer::BottomRight })
        EXPECT_EQ(skin.layer("background")->corners[corner], QSizeF(4, 4));
    EXPECT_EQ(alert->minimumSize().expandedTo(QSize(200, 80)), alert->minimumSize());

    const auto drag = [alert](QPoint from, QPoint by) {
        const QPoint start = alert->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(start), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alert, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(start + by), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(alert, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(from + by), QPointF(start + by),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(alert, &release);
    };
    const QPoint before = alert->pos();
    drag(QPoint(40, int(PanelSkins::titleBarHeight) / 2), QPoint(-30, 25));
    EXPECT_EQ(alert->pos(), before + QPoint(-30, 25));
    // Below its title bar the alert stays where it is.
    drag(QPoint(40, alert->height() - 20), QPoint(50, 50));
    EXPECT_EQ(alert->pos(), before + QPoint(-30, 25));
}
