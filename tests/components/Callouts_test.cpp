#include "components/Video/ChangeLayout.h"
#include "components/Whiteboard/SelectPageCallout.h"
#include "skins/CalloutSkin.h"
#include "skins/SkinStyle.h"
#include "support/SkinRender.h"
#include "support/Wait.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

using testsupport::waitUntil;

namespace {

struct Host {
    const char* name;
    // Makes the callout, opens it at the owner and answers it with its list.
    std::function<std::pair<QWidget*, QListWidget*>(QWidget& owner)> open;
    QSize listSize;
};

QRgb at(const QImage& image, QPoint point)
{
    return SkinRender::pixel(image, point.x(), point.y());
}

} // namespace

// Both callouts of the client wear the callout skin, with no style sheet of their own:
// the frame and the arrow pointing up at the control that opened them are drawn around
// their list, which lies in the content area and lets the content's look show through.
TEST(Callouts, TheLayoutAndPagePickersWearTheCalloutSkin)
{
    QApplication::setStyle(new SkinStyle);
    const Host hosts[] = {
        { "ChangeLayout",
            [](QWidget& owner) {
                auto* callout = new ChangeLayout;
                callout->open(&owner);
                return std::pair<QWidget*, QListWidget*> { callout, callout->list() };
            },
            QSize(140, 11 * 30) },
        { "SelectPageCallout",
            [](QWidget& owner) {
                auto* callout = new SelectPageCallout;
                callout->totalpage = 3;
                callout->open(&owner);
                return std::pair<QWidget*, QListWidget*> { callout, callout->list() };
            },
            QSize(156, 226) },
    };
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.name);
        QWidget owner;
        owner.setGeometry(60, 40, 80, 30);
        owner.show();
        auto [made, list] = host.open(owner);
        QPointer<QWidget> callout = made;
        ASSERT_TRUE(waitUntil([&] { return callout->isVisible(); }));
        EXPECT_EQ(callout->property("skin").toString(), CalloutSkin::name);
        EXPECT_TRUE(callout->styleSheet().isEmpty());
        EXPECT_TRUE(list->styleSheet().isEmpty());
        EXPECT_EQ(callout->property("arrowDirection").toString(), "up");
        EXPECT_EQ(callout->geometry().top(), owner.geometry().bottom() + 1);
        EXPECT_EQ(list->geometry(), QRect(QPoint(2, 12), host.listSize));

        const QImage image = callout->grab().toImage();
        const QRgb frame = CalloutSkin::frameColour | 0xFF000000;
        const int arrow = callout->property("arrowPosition").toInt();
        EXPECT_EQ(arrow, 40);
        EXPECT_EQ(at(image, { arrow, 9 }), frame);
        EXPECT_EQ(qAlpha(at(image, { arrow + 20, 5 })), 0);
        EXPECT_EQ(at(image, { 1, image.height() / 2 }), frame);
        EXPECT_EQ(at(image, { image.width() - 1, image.height() / 2 }), frame);
        // Halfway down the list, right of the row texts, the content background shows.
        const QPoint inside(list->geometry().right() - 4, list->geometry().center().y());
        EXPECT_TRUE(SkinRender::near(at(image, inside), CalloutSkin::contentColour | 0xFF000000, 3))
            << std::hex << at(image, inside);
        callout->close();
        ASSERT_TRUE(waitUntil([&] { return callout.isNull(); }));
    }
}
