/*
 * Loads a page that logs to its console and checks that neither this text nor the web engine's own
 * messages reach standard error. The stream is redirected to a temporary file before the web view
 * is made, so that engine processes inherit the redirection, and is put back before the file's
 * content is examined.
 */
#include "platform/WebEngineWebView.h"
#include "support/Wait.h"

#include <QFile>
#include <QHttpServer>
#include <QTemporaryFile>
#include <QWidget>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Points this process's stderr, and so that of every engine process started while it
// lives, at a file.
class CapturedStderr {
public:
    CapturedStderr()
    {
        m_file.open();
        // Text still buffered belongs to the old target, so it is flushed before the switch.
        fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStderr() { restore(); }
    // Can be called more than once: the saved descriptor is set to -1 after the first call, and
    // the destructor then has nothing left to undo. The file is opened afresh by name to read from
    // its beginning.
    QByteArray restore()
    {
        if (m_saved >= 0) {
            fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
        QFile read(m_file.fileName());
        read.open(QIODevice::ReadOnly);
        return read.readAll();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

TEST(WebEngineLogging, ThePagesConsoleAndTheEnginesOwnMessagesStayOutOfTheTerminal)
{
    QHttpServer server;
    server.route("/page", [] {
        // The hash is set last, so seeing "#done" proves that both console calls have run.
        return QString("<html><body><script>console.log('vantorix-console-marker');"
                       "console.error('vantorix-console-marker');"
                       "location.hash = 'done';</script></body></html>");
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    const QString page = QString("http://127.0.0.1:%1/page").arg(port);

    CapturedStderr captured;
    {
        QWidget host;
        host.resize(320, 480);
        host.show();
        WebEngineWebView web(&host);
        ASSERT_TRUE(web.load(page));
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return web.location() == page + "#done"; }, 30000));
    }
    // Taken after the view's scope has closed, so messages from its shutdown are included.
    const QByteArray output = captured.restore();
    // The page's console, the engine's start-up parameters and Chromium's own errors.
    for (const char* said : { "vantorix-console-marker", "Init Parameters", "ERROR:" })
        EXPECT_FALSE(output.contains(said)) << said << " in " << output.toStdString();
}

} // namespace
