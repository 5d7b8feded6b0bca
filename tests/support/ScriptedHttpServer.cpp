#include "support/ScriptedHttpServer.h"

#include "net/HttpService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

ScriptedHttpServer::ScriptedHttpServer(QObject* parent)
    : QAbstractHttpServer(parent)
{
}

bool ScriptedHttpServer::listenLocal()
{
    // Port 0 lets the system choose a free port; listen() returns 0 on failure.
    m_port = listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

QString ScriptedHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void ScriptedHttpServer::answer(const QString& path, Script script)
{
    m_scripts.insert(path, std::move(script));
}

void ScriptedHttpServer::answer(const QString& path, const QByteArray& body, int delayMs)
{
    answer(path, [body, delayMs](const Request&) { return Answer { 200, body, delayMs }; });
}

QList<ScriptedHttpServer::Request> ScriptedHttpServer::requestsTo(const QString& path) const
{
    QList<Request> result;
    for (const Request& request : requests) {
        if (request.path() == path)
            result.append(request);
    }
    return result;
}

void ScriptedHttpServer::settle(QObject* context)
{
    const QString path = QStringLiteral("/settled");
    if (!m_scripts.contains(path))
        answer(path, QByteArray());
    for (int round = 0; round < 4; ++round) {
        const qsizetype before = requests.size();
        const auto back = std::make_shared<bool>(false);
        HttpService::getBytes(QUrl(base() + path), context,
            [back](const std::optional<QByteArray>&) { *back = true; });
        const QDeadlineTimer deadline(10000);
        while (!*back && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (requests.size() == before + 1)
            return;
    }
}

bool ScriptedHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    Request recorded;
    recorded.method = request.method() == QHttpServerRequest::Method::Post ? "POST" : "GET";
    recorded.url = request.url();
    recorded.contentType = request.value("Content-Type");
    recorded.body = request.body();
    requests.append(recorded);
    // An answer goes out in more than one write; none should wait for the peer's
    // acknowledgement of the one before.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const auto script = m_scripts.constFind(recorded.path());
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (script == m_scripts.cend() && !m_others) {
        responder->write(QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    const Answer answer = script == m_scripts.cend() ? m_others(recorded) : (*script)(recorded);
    const auto send = [responder, answer] {
        responder->write(answer.body, QByteArrayLiteral("text/plain"),
            QHttpServerResponder::StatusCode(answer.status));
    };
    if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, send);
    else
        send();
    return true;
}

void ScriptedHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
