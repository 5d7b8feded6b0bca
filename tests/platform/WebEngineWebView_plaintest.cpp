/*
 * Runs the real web engine against pages served on loopback and checks the wrapper's contract:
 * which addresses it loads, which locations it reports, and how the page behaves. Loading is
 * asynchronous, so the tests collect signals and wait for an expected location or a finished load,
 * with up to 30 seconds for the engine. The later tests share a fixture that serves a single page,
 * and serve() has to come before the view loads it.
 */
#include "platform/WebEngineWebView.h"
#include "support/QtPrinters.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHttpServer>
#include <QSignalSpy>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WebEngineWebView, LoadsWebPagesReportsLocationsAndGoesBack)
{
    QHttpServer server;
    server.route("/<arg>",
        [](const QString& page) { return QString("<html><body>page %1</body></html>").arg(page); });
    // No port is given, so the system picks a free one; 0 means that listening failed.
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    const QString base = QString("http://127.0.0.1:%1/").arg(port);

    QWidget host;
    host.resize(320, 480);
    host.show();
    WebEngineWebView web(&host);
    web.setGeometry(QRect(0, 0, 320, 480));
    QStringList locations;
    QObject::connect(&web, &WebView::locationChanged, [&](const QString& l) { locations << l; });

    // Addresses with these schemes are refused at once through the return value, before any page
    // is involved.
    EXPECT_FALSE(web.load("file:///etc/passwd"));
    EXPECT_FALSE(web.load("javascript:alert(1)"));
    ASSERT_TRUE(web.load(base + "one"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return locations.contains(base + "one"); }, 30000));
    ASSERT_TRUE(web.load(base + "two"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return web.location() == base + "two"; }, 30000));
    // Forgets the first visit to "one", which would otherwise spoil the exact comparison after
    // going back.
    locations.clear();
    web.goBack();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return locations == QStringList({ base + "one" }); }, 30000))
        << locations.join(" ").toStdString();

    web.hide();
    web.dispose();
    EXPECT_EQ(web.location(), "");
    web.goBack(); // does nothing once disposed
    // The result does not matter here; what counts is that the location stays empty after
    // disposal.
    web.load(base + "three");
    EXPECT_EQ(web.location(), "");
}

// Records what reaches the desktop's handler of the payment apps' schemes.
class DesktopHandler : public QObject {
    Q_OBJECT
public:
    DesktopHandler()
    {
        // The handlers are global to the process and call the slot by its name, so the destructor
        // has to take them away again.
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopHandler() override
    {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    const QStringList schemes { "weixin", "alipays", "mailto" };
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened.append(url.toString()); }
};

// One page served on loopback, and a host window for the web view.
class WebEngineWebViewPage : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return.
    void serve(const QString& html)
    {
        server.route("/page", [html] { return html; });
        const quint16 port = server.listen(QHostAddress::LocalHost);
        ASSERT_NE(port, 0);
        page = QString("http://127.0.0.1:%1/page").arg(port);
        host.resize(320, 480);
        host.show();
    }

    QHttpServer server;
    QString page;
    QWidget host;
};

TEST_F(WebEngineWebViewPage, AddressesForOtherAppsReachTheOwnerOnlyFromTheMainFrame)
{
    DesktopHandler desktop;
    // Frames ask for other apps at once; the page itself goes to one half a second later.
    serve("<html><body>"
          "<iframe src=\"weixin://frame\"></iframe>"
          "<iframe src=\"alipays://frame\"></iframe>"
          "<iframe src=\"mailto:frame@example.invalid\"></iframe>"
          "<script>setTimeout(function () { location.href = 'weixin://main'; }, 500);"
          "</script></body></html>");
    WebEngineWebView web(&host);
    QStringList locations;
    QObject::connect(&web, &WebView::locationChanged, [&](const QString& l) { locations << l; });
    ASSERT_TRUE(web.load(page));
    ASSERT_TRUE(testsupport::waitUntil([&] { return locations.contains("weixin://main"); }, 30000))
        << locations.join(" ").toStdString();
    // Gives a late request from a frame time to show up before the lists are compared.
    testsupport::runEventLoop(300);
    // Neither the frames nor the page itself may launch another app through the desktop; the main
    // frame's request is only reported as a location.
    EXPECT_EQ(desktop.opened, QStringList());
    EXPECT_EQ(locations, QStringList({ page, "weixin://main" }));
}

TEST_F(WebEngineWebViewPage, TheLandingPageIsGreyPlaysMediaAtOnceAndDoesNotZoom)
{
    serve("<html><body>page</body></html>");
    WebEngineWebView web(&host);
    web.setGeometry(QRect(0, 0, 320, 480));
    // The engine's view is looked up below the host window, since the wrapper is made with that
    // window as its parent.
    QWebEngineView* view = host.findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    ASSERT_TRUE(web.load(page));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !loaded.isEmpty(); }, 30000));

    EXPECT_EQ(view->page()->backgroundColor(), QColor(0xCED2D0));
    EXPECT_FALSE(view->settings()->testAttribute(QWebEngineSettings::PlaybackRequiresUserGesture));

    // The web view hands its input to a focus proxy when it has one, so the wheel events have to
    // be sent there.
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    const QPointF at(100, 100);
    for (int i = 0; i < 5; ++i) {
        // A wheel turn of 120 is one notch, and with Ctrl held it would normally zoom the page.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    // A zoom step would show in the page's own measure of its width.
    QVariant width;
    view->page()->runJavaScript("window.innerWidth", [&](const QVariant& v) { width = v; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return width.isValid(); }, 30000));
    EXPECT_EQ(view->page()->zoomFactor(), 1.0);
    // The view is 320 pixels wide. At a zoom of 110 percent the page would measure about 291
    // instead.
    EXPECT_EQ(width.toInt(), 320);
}

} // namespace

#include "WebEngineWebView_plaintest.moc"
