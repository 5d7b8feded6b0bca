#include "components/Browser/BrowserWindow.h"

#include "model/App.h"
#include "model/Model.h"
#include "platform/DensityClass.h"
#include "support/RecordingWebView.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

TEST(BrowserWindow, ThePageFillsTheScreenBelowTheHeader)
{
    // Sizes are scaled by density / 160 and a smaller content area is centred. In the last row the
    // scale is 1.5: x = (640 - 320) / 2 * 1.5 = 240, y = ((360 - 180) / 2 + 40) * 1.5 = 195,
    // height = (180 - 40) * 1.5 = 210.
    const struct {
        int density;
        double W, H, Mw, Mh, h;
        QRect viewport;
    } cases[] = {
        { 320, 640, 360, 640, 360, 40, QRect(0, 80, 1280, 640) },
        { 160, 640, 360, 640, 360, 40, QRect(0, 40, 640, 320) },
        { 240, 640, 360, 320, 180, 40, QRect(240, 195, 480, 210) }, // a smaller content area
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserWindow::viewport(c.density, c.W, c.H, c.Mw, c.Mh, c.h), c.viewport)
            << c.density;
}

namespace {
class BrowserWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        host.resize(640, 360);
        host.show();
    }
    void TearDown() override
    {
        // The override outlives a test, so it is put back here.
        DensityClass::setOverride(0);
        Model::resetForTests();
    }

    // Declared before the host, so it is destroyed after it.
    RecordingWebView::Install web;
    QWidget host;
};
} // namespace

TEST_F(BrowserWindowTest, ShowsTheAddressAutoplayingBelowTheHeader)
{
    DensityClass::setOverride(160);
    auto* window = new BrowserWindow(&host);
    window->show("报告", "hi", "http://127.0.0.1:9/files/report/index.html");
    ASSERT_TRUE(web.last());
    // The whole list is compared: autoplay must be on before the load, and the address is loaded
    // once.
    EXPECT_EQ(web.last()->calls(),
        QStringList({ "autoplay on", "load http://127.0.0.1:9/files/report/index.html" }));
    EXPECT_EQ(window->geometry(), host.rect());
    EXPECT_EQ(web.last()->geometry(),
        QRect(0, window->header()->height(), 640, 360 - window->header()->height()));
    EXPECT_EQ(window->votetitle()->text(), "报告");
    EXPECT_EQ(window->message(), "hi");
    window->deleteLater();
}

TEST_F(BrowserWindowTest, FollowsEveryResizeOfTheWindowItCovers)
{
    DensityClass::setOverride(160);
    auto* window = new BrowserWindow(&host);
    window->show("报告", "hi", "http://127.0.0.1:9/files/report/index.html");
    ASSERT_TRUE(web.last());
    for (const QSize size : { QSize(1280, 720), QSize(800, 600), QSize(640, 360) }) {
        host.resize(size);
        EXPECT_TRUE(testsupport::waitUntil([&] { return window->geometry() == host.rect(); }))
            << size.width();
        EXPECT_EQ(web.last()->geometry(),
            QRect(0, window->header()->height(), size.width(),
                size.height() - window->header()->height()))
            << size.width();
    }
    window->deleteLater();
}

TEST_F(BrowserWindowTest, WithoutAnAddressItShowsThePlaceholderPage)
{
    App::browserpage = "http://127.0.0.1:9/blank.html";
    auto* window = new BrowserWindow(&host);
    window->show();
    EXPECT_EQ(web.last()->calls().last(), "load http://127.0.0.1:9/blank.html");
    window->deleteLater();
}

TEST_F(BrowserWindowTest, OnlyAWebAddressIsLoaded)
{
    for (const char* address :
        { "file:///etc/passwd", "/files/a/index.html", "null", "javascript:alert(1)" }) {
        SCOPED_TRACE(address);
        auto* window = new BrowserWindow(&host);
        window->show("报告", "hi", QString::fromLatin1(address));
        // The calls are joined so that a load anywhere among them is found.
        EXPECT_FALSE(web.last()->calls().join(" ").contains("load"));
        EXPECT_TRUE(window->title().startsWith("错误信息："));
        EXPECT_EQ(window->votetitle()->text(), window->title());
        delete window;
    }
}

TEST_F(BrowserWindowTest, ATapOnTheHeaderClosesItForGood)
{
    QPointer<BrowserWindow> window = new BrowserWindow(&host);
    App::browserwindow = window.data();
    window->show("报告", "hi", "http://127.0.0.1:9/a/index.html");
    QPointer<RecordingWebView> view = web.last();
    QTest::mouseClick(window->header(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(App::browserwindow.get(), nullptr);
    EXPECT_TRUE(view->calls().contains("dispose"));
    EXPECT_FALSE(window->isVisible());
    // No event loop runs here, so the deferred deletion is delivered by hand. Until then the
    // window and its view still exist, which lets the checks above read them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(view);
}
