/*
 * Checks that HTTP answers are read whole up to the configured limit and refused beyond it. A
 * small loopback server plays a scripted answer and counts the bytes it hands out, so a test can
 * tell an early refusal from a full download thrown away afterwards. The server lives in the
 * test's own thread and makes progress while a wait runs the event loop.
 */
#include "net/HttpService.h"

#include "model/Model.h"
#include "support/Wait.h"
#include "util/Settings.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::waitUntil;

// A loopback HTTP server that answers every request with the scripted head and then
// body bytes in 64 KiB pieces as the client takes them (the given body, or so many
// "x"), counting what got out before the client went away.
class ScriptedAnswerServer : public QObject {
public:
    // A given body sets the length and `bodyBytes` is then ignored. The size is taken before the
    // body is moved from, which holds because m_bodyBytes is declared ahead of m_body.
    ScriptedAnswerServer(QByteArray head, qint64 bodyBytes, QByteArray body = {})
        : m_head(std::move(head))
        , m_bodyBytes(body.isEmpty() ? bodyBytes : body.size())
        , m_body(std::move(body))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        // No port is named, so the system picks a free one, which address() reads back.
        m_server.listen(QHostAddress::LocalHost);
    }

    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1/a").arg(m_server.serverPort());
    }
    qint64 written() const { return m_written; }
    bool clientGone() const { return m_clientGone; }

private:
    void serve(QTcpSocket* socket)
    {
        socket->setParent(this);
        // The request may arrive in parts, so it is gathered until the blank line that ends its
        // head. The flag keeps later data from starting a second answer.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            if (!m_answered && m_request.contains("\r\n\r\n")) {
                m_answered = true;
                socket->write(m_head + "\r\n");
                sendMore(socket);
            }
        });
        // The next piece waits until the socket's own buffer is empty, so the count stays close to
        // what the client and the kernel took.
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
            if (socket->bytesToWrite() == 0)
                sendMore(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this] { m_clientGone = true; });
    }
    void sendMore(QTcpSocket* socket)
    {
        // A body of 65537 bytes goes out as 65536 and then 1. At the end nothing is written and
        // the connection stays open, so closing it is left to the client.
        const qint64 piece = qMin<qint64>(64 * 1024, m_bodyBytes - m_written);
        if (piece <= 0)
            return;
        socket->write(m_body.isEmpty() ? QByteArray(piece, 'x') : m_body.mid(m_written, piece));
        m_written += piece;
    }

    QTcpServer m_server;
    QByteArray m_head;
    qint64 m_bodyBytes;
    QByteArray m_body;
    // This state belongs to the server and not to a socket, so each request needs a fresh server,
    // as in the tests below.
    QByteArray m_request;
    bool m_answered = false;
    qint64 m_written = 0;
    bool m_clientGone = false;
};

class HttpServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        // Set after the reset, which would otherwise put the setting back.
        Settings::httpAnswerLimit = limit;
    }
    void TearDown() override { Model::resetForTests(); }

    // What `getBytes` gave, once it has answered.
    std::optional<std::optional<QByteArray>> fetch(const QString& address)
    {
        // The outer optional tells whether the callback came before the wait ran out, the inner
        // one whether the request succeeded.
        std::optional<std::optional<QByteArray>> result;
        QObject context;
        HttpService::getBytes(
            QUrl(address), &context, [&](std::optional<QByteArray> answer) { result = answer; });
        waitUntil([&] { return result.has_value(); }, 20000);
        return result;
    }

    static constexpr qint64 limit = 64 * 1024;
};

// An empty length leaves the header out. The blank line that ends the head is added by the server.
QByteArray head(const QByteArray& length)
{
    QByteArray text = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    if (!length.isEmpty())
        text += "Content-Length: " + length + "\r\n";
    return text;
}

TEST_F(HttpServiceTest, AnswersUpToTheSettingAreReadWhole)
{
    // Exactly the limit, 65536 bytes, still has to pass.
    ScriptedAnswerServer server(head(QByteArray::number(limit)), limit);
    const auto result = fetch(server.address());
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->size(), limit);
}

// Beyond the bound the request fails, whether the answer says its length, says none,
// or claims far more than it sends; the client stops reading long before the end.
TEST_F(HttpServiceTest, LargerAnswersAreRefusedWithoutBeingRead)
{
    struct Case {
        const char* what;
        QByteArray head;
        qint64 bodyBytes;
    };
    // The second case is 64 MiB long and can be refused only by counting while reading. The third
    // sends no body at all, so its announced length alone must be enough.
    const Case cases[] = {
        { "one byte more", head(QByteArray::number(limit + 1)), limit + 1 },
        { "no length", head(QByteArray()), 1024 * limit },
        { "a claimed gigabyte", head(QByteArray::number(1ll << 30)), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedAnswerServer server(c.head, c.bodyBytes);
        const auto result = fetch(server.address());
        ASSERT_TRUE(result.has_value()) << "no answer";
        EXPECT_FALSE(result->has_value());
        // The server does not hang up by itself, so this shows that the client dropped the
        // connection.
        EXPECT_TRUE(waitUntil([&] { return server.clientGone(); }));
        // What the kernel's buffers take aside, the rest of a large answer is never sent.
        if (c.bodyBytes > 16 * 1024 * 1024) {
            EXPECT_LT(server.written(), c.bodyBytes / 2);
        }
    }
}

TEST_F(HttpServiceTest, JsonAnswersAreReadWithinTheBound)
{
    const QByteArray json = R"({"body":"7"})";
    // The 0 has no effect here, as the body brings its own length of 12 bytes.
    ScriptedAnswerServer small(head(QByteArray::number(json.size())), 0, json);
    std::optional<std::optional<QJsonObject>> object;
    QObject context;
    HttpService::get(small.address(), &context, [&](std::optional<QJsonObject> o) { object = o; });
    ASSERT_TRUE(waitUntil([&] { return object.has_value(); }));
    ASSERT_TRUE(object->has_value());
    EXPECT_EQ((*object)->value("body").toString(), "7");
}

} // namespace
