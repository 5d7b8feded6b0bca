#include "views/BrowserView.h"

#include "app/Vantorix.h"
#include "model/App.h"
#include "model/BitrateEvent.h"
#include "model/Model.h"
#include "model/User.h"
#include "platform/ViewNavigator.h"
#include "support/LocalRoom.h"
#include "support/MediaHttpServer.h"
#include "support/RecordingDeviceServices.h"
#include "support/Wait.h"
#include "views/ClassroomNavigation.h"

#include <QWindow>

#include <gtest/gtest.h>

// The landing view with the real web view (Qt WebEngine) against the local room's pages.
namespace {

using testsupport::runEventLoop;
using testsupport::waitUntil;

class BrowserViewWebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        m_device.setGranted(DeviceServices::Permission::Microphone, true);
        ASSERT_TRUE(m_room.start());
    }
    void TearDown() override
    {
        // Gives queued events a moment to run before the shared model is reset.
        runEventLoop(20);
        Model::resetForTests();
    }

    RecordingDeviceServices m_device;
    LocalRoom m_room;
};

TEST_F(BrowserViewWebTest, ALandingPageThatGoesToAMeetingEntersTheRoom)
{
    // The escapes are the UTF-8 bytes of 小明, and the user name must arrive decoded. The role in
    // the address is 0, yet the model is expected to hold "5" after entry.
    App::redirecturl = m_room.httpBase() + "/wap/enter?name=%E5%B0%8F%E6%98%8E&room=web1&role=0";
    ViewNavigator stack;
    stack.resize(800, 480);
    stack.show();
    stack.push<BrowserView>();
    ASSERT_TRUE(
        waitUntil([&] { return ClassroomNavigation::isClassroom(stack.activeView()); }, 30000));
    EXPECT_EQ(User::username.get(), QStringLiteral("小明"));
    EXPECT_EQ(User::room.get(), "web1");
    EXPECT_EQ(User::role.get(), "5");
    EXPECT_FALSE(User::userid->isEmpty());
    // Room information may arrive after the classroom view is already showing, so it gets a wait
    // of its own.
    ASSERT_TRUE(waitUntil([] { return App::roominfo->isObject(); }));
    EXPECT_EQ(
        App::roominfo->toObject().value("note").toString(), QStringLiteral("欢迎来到演示课堂"));
}

TEST_F(BrowserViewWebTest, TheBackKeyGoesBackInTheWebHistory)
{
    Vantorix app;
    app.show();
    app.start();
    auto* view = qobject_cast<BrowserView*>(app.navigator().activeView());
    ASSERT_TRUE(view && view->webView());
    const QString home = App::website;
    // The home page has to finish loading first, otherwise there would be no history entry for the
    // back key to return to.
    ASSERT_TRUE(waitUntil([&] { return view->webView()->location() == home; }, 30000));
    const QString other = m_room.httpBase() + "/wap/other";
    App::redirecturl = other;
    // The "back" event makes the existing view load App::redirecturl, which therefore has to be
    // set beforehand.
    BitrateEvent::dispatcher().dispatchEvent(
        BitrateEvent(BitrateEvent::ONBITRATECHANGE, 1, "back"));
    ASSERT_TRUE(waitUntil([&] { return view->webView()->location() == other; }, 30000));
    m_device.pressBackKey();
    EXPECT_TRUE(waitUntil([&] { return view->webView()->location() == home; }, 30000))
        << view->webView()->location().toStdString();
}

// A web view has the window composed through the graphics stack at every update; the
// classroom, which scrolls its notice all the time, is drawn in raster again, in the same
// place, and the landing view after it has its web view composed again. Only a platform
// with a graphics stack composes (offscreen has none: run it under xvfb-run with xcb).
TEST_F(BrowserViewWebTest, TheClassroomWindowIsDrawnInRasterAfterTheWebView)
{
    const auto composed = [](Vantorix& app) {
        return app.windowHandle() && app.windowHandle()->surfaceType() != QSurface::RasterSurface;
    };
    Vantorix app;
    app.setGeometry(40, 30, 800, 480);
    app.show();
    if (!composed(app))
        GTEST_SKIP() << "this platform draws a web view in raster";
    const QString enter = m_room.httpBase() + "/wap/enter?name=%E5%B0%8F%E6%98%8E&room=web2&role=0";
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        auto* view = qobject_cast<BrowserView*>(app.navigator().activeView());
        ASSERT_TRUE(view && view->webView());
        ASSERT_TRUE(
            waitUntil([&] { return view->webView()->location() == App::website.get(); }, 30000));
        EXPECT_TRUE(composed(app));
        App::redirecturl = enter;
        BitrateEvent::dispatcher().dispatchEvent(
            BitrateEvent(BitrateEvent::ONBITRATECHANGE, 1, "back"));
        ASSERT_TRUE(waitUntil(
            [&] { return ClassroomNavigation::isClassroom(app.navigator().activeView()); }, 30000));
        EXPECT_TRUE(waitUntil([&] { return !composed(app); }));
        EXPECT_TRUE(app.isVisible());
        EXPECT_EQ(app.geometry(), QRect(40, 30, 800, 480));
        App::redirecturl = QString();
        app.navigator().replace([] { return new BrowserView; });
    }
}

TEST_F(BrowserViewWebTest, APageThatAsksForAPaymentAppGoesBackToTheWebSite)
{
    MediaHttpServer pages;
    pages.serve("/home", "<!doctype html><title>home</title>");
    // The script leaves for a non-web scheme as soon as the page loads. The view must pass that
    // address to the device and then return to App::website.
    pages.serve(
        "/pay", "<!doctype html><script>location.href='weixin://wap/pay?prepayid=7'</script>");
    App::website = pages.url("/home");
    App::redirecturl = pages.url("/pay");
    ViewNavigator stack;
    stack.resize(800, 480);
    stack.show();
    stack.push<BrowserView>();
    auto* view = qobject_cast<BrowserView*>(stack.activeView());
    ASSERT_TRUE(view && view->webView());
    ASSERT_TRUE(waitUntil(
        [&] { return m_device.calls().contains("openUrl weixin://wap/pay?prepayid=7"); }, 30000))
        << m_device.calls().join(" | ").toStdString();
    EXPECT_TRUE(waitUntil([&] { return view->webView()->location() == App::website.get(); }, 30000))
        << view->webView()->location().toStdString();
}

} // namespace
