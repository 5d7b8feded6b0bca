/*
 * Drives a BrowserView on a real navigator stack, with recording doubles for the web page and the
 * device, and checks the order of the calls made on them. A test pushes the view, feeds it
 * locations through visit() or codes through the bitrate dispatcher, then compares the recorded
 * strings. App, User and the dispatcher are static and outlive the views, so the model is reset on
 * both sides of a test.
 */
#include "views/BrowserView.h"

#include "model/App.h"
#include "model/BitrateEvent.h"
#include "model/Model.h"
#include "model/User.h"
#include "platform/ViewNavigator.h"
#include "support/RecordingDeviceServices.h"
#include "support/RecordingWebView.h"
#include "support/Wait.h"
#include "util/Base64.h"
#include "util/Settings.h"
#include "views/ClassroomNavigation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::runEventLoop;
using testsupport::waitUntil;

void sendBus(int code)
{
    BitrateEvent::dispatcher().dispatchEvent(
        BitrateEvent(BitrateEvent::ONBITRATECHANGE, code, "back"));
}

class BrowserViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        m_device.setGranted(DeviceServices::Permission::Microphone, true);
        m_stack.resize(400, 300);
        m_stack.show();
    }
    void TearDown() override
    {
        // Popping comes before the reset, and the short event loop run lets deferred deletions
        // finish while the model is still as the views left it.
        m_stack.popAll();
        runEventLoop(20);
        Model::resetForTests();
    }

    BrowserView* landing()
    {
        m_stack.push<BrowserView>();
        return qobject_cast<BrowserView*>(m_stack.activeView());
    }

    RecordingDeviceServices m_device;
    ViewNavigator m_stack;
};

class BrowserViewRulesTest : public BrowserViewTest {
protected:
    RecordingWebView* web() { return m_web.last(); }
    RecordingWebView::Install m_web;
};

TEST_F(BrowserViewRulesTest, TheFirstLandingViewLoadsTheReturnAddressOnceThenTheWebSite)
{
    App::redirecturl = QStringLiteral("https://return.example/");
    landing();
    EXPECT_EQ(web()->calls(), QStringList { "load https://return.example/" });
    EXPECT_TRUE(App::redirecturl->isEmpty());
    m_stack.popAll();
    landing();
    // The second landing has a new recording web view whose list starts empty, so this one load is
    // all of it.
    EXPECT_EQ(web()->calls(), QStringList { "load " + App::website });
}

TEST_F(BrowserViewRulesTest, PaymentLocationsGoToTheDevice)
{
    landing();
    web()->visit("weixin://wap/pay?prepay=1");
    // Still the landing load: this scheme leaves the page where it is, whereas the pay.php address
    // below also sends the page back and gains from=ios.
    EXPECT_EQ(web()->calls().last(), "load " + App::website);
    EXPECT_EQ(m_device.calls().last(), "openUrl weixin://wap/pay?prepay=1");

    web()->visit("https://shop.example/pay.php?order=3");
    EXPECT_EQ(web()->calls().last(), "back");
    EXPECT_EQ(m_device.calls().last(), "openUrl https://shop.example/pay.php?order=3&from=ios");

    const QString alipayOld = "https://" + Settings::alipayHost + "old";
    web()->visit(alipayOld);
    EXPECT_EQ(m_device.calls().last(), "openUrl " + alipayOld);
}

TEST_F(BrowserViewRulesTest, WeChatPayReturnsThreeSecondsLater)
{
    landing();
    const int before = int(web()->calls().size());
    web()->visit(
        "https://" + Settings::wechatPayHost + "/pay?redirect_url=https://shop.example/done");
    // No call may come in the first 2.5 seconds; the load then has 2 more to arrive, which
    // brackets the three-second delay.
    runEventLoop(2500);
    EXPECT_EQ(web()->calls().size(), before);
    ASSERT_TRUE(waitUntil([&] { return web()->calls().size() > before; }, 2000));
    EXPECT_EQ(web()->calls().last(), "load https://shop.example/done?paying=true");
}

TEST_F(BrowserViewRulesTest, BusCodesMoveHideAndReloadUntilTheViewIsRemoved)
{
    landing();
    QPointer<RecordingWebView> view = web();
    sendBus(2);
    sendBus(0);
    App::redirecturl = QStringLiteral("https://return.example/");
    sendBus(1);
    // mid(1) skips the landing load. Code 2 gives hide, 0 gives back and 1 loads the return
    // address.
    EXPECT_EQ(
        view->calls().mid(1), QStringList({ "hide", "back", "load https://return.example/" }));

    m_stack.push<View>();
    EXPECT_EQ(view->calls().last(), "dispose");
    // Nothing runs the event loop here, so the pending deletion must be delivered by hand before
    // the pointer can clear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(view.isNull());
    // The removed view's listener finds no web view.
    sendBus(0);
    sendBus(1);
}

TEST_F(BrowserViewRulesTest, ARoomLocationStoresTheVisitAndOpensTheClassroom)
{
    landing();
    QPointer<RecordingWebView> view = web();
    view->visit(
        "https://site.example/gotomeeting?id=42&username=%E6%9D%8E&title=t&role=1&room=8&returnurl="
        + Base64::encodeUtf8("https://site.example/after"));
    EXPECT_EQ(User::userid.get(), "42");
    // The address says role 1 but the stored role is 4. The return address arrives in Base64 and
    // is stored decoded.
    EXPECT_EQ(User::role.get(), "4");
    EXPECT_EQ(App::redirecturl.get(), "https://site.example/after");
    ASSERT_TRUE(waitUntil([&] { return ClassroomNavigation::isClassroom(m_stack.activeView()); }));
    EXPECT_EQ(m_device.orientation(), DeviceServices::Orientation::Landscape);
    EXPECT_TRUE(waitUntil([&] { return view.isNull(); }));
    EXPECT_EQ(App::browserwindow.get(), nullptr);
}

} // namespace
