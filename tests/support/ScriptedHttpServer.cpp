/*
 * Answers HTTP requests on loopback from a table of scripts keyed by path. A request is recorded
 * first, then its path is looked up, and the script found there builds the answer from the
 * recorded copy. Scripts have to be registered before the request arrives, and base() gives a
 * usable address only after listenLocal() has succeeded.
 */
#include "support/ScriptedHttpServer.h"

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

bool ScriptedHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    Request recorded;
    // Every method other than POST is recorded as GET.
    recorded.method = request.method() == QHttpServerRequest::Method::Post ? "POST" : "GET";
    recorded.url = request.url();
    recorded.contentType = request.value("Content-Type");
    recorded.body = request.body();
    requests.append(recorded);
    // The path leaves out the query, so one script serves a path with any parameters and can read
    // them from the request.
    const auto script = m_scripts.constFind(recorded.path());
    // A responder can only be moved, so it is shared to let the copyable lambda below keep it
    // alive until a delayed answer is sent.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (script == m_scripts.cend()) {
        responder->write(QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    const Answer answer = (*script)(recorded);
    const auto send = [responder, answer] {
        responder->write(answer.body, QByteArrayLiteral("text/plain"),
            QHttpServerResponder::StatusCode(answer.status));
    };
    // The script has already run; only the sending waits. With the socket as context, the answer
    // is dropped if the socket is destroyed first.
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
