#include "platform/WebEngineWebView.h"
#include "support/QtPrinters.h"
#include "support/Wait.h"

#include <QHttpServer>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WebEngineWebView, LoadsWebPagesReportsLocationsAndGoesBack)
{
    QHttpServer server;
    server.route("/<arg>",
        [](const QString& page) { return QString("<html><body>page %1</body></html>").arg(page); });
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

    EXPECT_FALSE(web.load("file:///etc/passwd"));
    EXPECT_FALSE(web.load("javascript:alert(1)"));
    ASSERT_TRUE(web.load(base + "one"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return locations.contains(base + "one"); }, 30000));
    ASSERT_TRUE(web.load(base + "two"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return web.location() == base + "two"; }, 30000));
    locations.clear();
    web.goBack();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return locations == QStringList({ base + "one" }); }, 30000))
        << locations.join(" ").toStdString();

    web.hide();
    web.dispose();
    EXPECT_EQ(web.location(), "");
    web.goBack(); // does nothing once disposed
    web.load(base + "three");
    EXPECT_EQ(web.location(), "");
}

} // namespace
