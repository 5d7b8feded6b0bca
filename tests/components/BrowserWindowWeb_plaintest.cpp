#include "components/Browser/BrowserWindow.h"

#include "model/Model.h"
#include "support/Wait.h"

#include <QFile>
#include <QHttpServer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two seconds of a 440 Hz tone as a WAV file, made here.
QByteArray toneWav()
{
    constexpr int rate = 8000;
    QByteArray samples;
    for (int i = 0; i < rate * 2; ++i) {
        const qint16 value = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        samples.append(reinterpret_cast<const char*>(&value), 2);
    }
    auto le32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 4);
    };
    auto le16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 2);
    };
    return "RIFF" + le32(36 + samples.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1)
        + le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(samples.size())
        + samples;
}

} // namespace

// The pop-up with Qt WebEngine: media that a page starts by itself plays without a tap,
// and the page cannot take the view to a local file.
TEST(BrowserWindowWeb, PlaysMediaWithoutATapAndNeverOpensLocalFiles)
{
    Model::resetForTests();
    QHttpServer server;
    bool played = false;
    server.route("/played", [&] {
        played = true;
        return QHttpServerResponse("text/plain", "ok");
    });
    server.route("/tone.wav", [] { return QHttpServerResponse("audio/wav", toneWav()); });
    server.route("/page.html", [] {
        return QHttpServerResponse("text/html",
            "<html><body><audio id=a src='tone.wav' autoplay></audio><script>"
            "document.getElementById('a').onplaying = function () {"
            "  fetch('/played');"
            "  setTimeout(function () { location.href = 'file:///etc/hostname'; }, 100);"
            "};</script></body></html>");
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    const QString page = QStringLiteral("http://127.0.0.1:%1/page.html").arg(port);

    QWidget screen;
    screen.resize(640, 360);
    screen.show();
    auto* window = new BrowserWindow(&screen);
    window->show("页面", "hi", page);
    ASSERT_TRUE(window->webView());
    ASSERT_TRUE(testsupport::waitUntil([&] { return played; }, 30000));
    // The page then tries to go to a local file, and stays where it is (the engine itself
    // keeps a web page from a local file).
    testsupport::runEventLoop(500);
    EXPECT_EQ(window->webView()->location(), page);
    delete window;
}

// A local file given as the address, which the engine would show, is refused by the
// client's own filter before the engine sees it: the pop-up says so in its title and the
// view stays empty.
TEST(BrowserWindowWeb, ALocalFileAsTheAddressIsNeverLoaded)
{
    Model::resetForTests();
    QTemporaryDir dir;
    const QString local = dir.filePath("secret.html");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>secret</body></html>");
    file.close();
    for (const QString& address : { QUrl::fromLocalFile(local).toString(), "file:" + local }) {
        SCOPED_TRACE(address.toStdString());
        QWidget screen;
        screen.resize(640, 360);
        screen.show();
        auto* window = new BrowserWindow(&screen);
        window->show("页面", "hi", address);
        ASSERT_TRUE(window->webView());
        EXPECT_TRUE(window->title().startsWith(QStringLiteral("错误信息：")));
        testsupport::runEventLoop(500);
        EXPECT_TRUE(window->webView()->location().isEmpty());
        delete window;
    }
}
