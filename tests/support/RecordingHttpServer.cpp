/*
 * Answers requests without any routes: the target is recorded, then the fixed text is written as
 * JSON. listenLocal() has to succeed before base() is of use, since the port is 0 until then.
 */
#include "support/RecordingHttpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

RecordingHttpServer::RecordingHttpServer(QByteArray answer, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_answer(std::move(answer))
{
}

bool RecordingHttpServer::listenLocal()
{
    m_port = listen(QHostAddress::LocalHost);
    return m_port != 0;
}

QString RecordingHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool RecordingHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QUrl& url = request.url();
    QString target = url.path(QUrl::FullyEncoded);
    // The path "/a%20b" with the query "x=1" is recorded as "/a%20b?x=1".
    if (url.hasQuery())
        target += u'?' + url.query(QUrl::FullyEncoded);
    m_requests.append(target);
    makeResponder(request, socket).write(m_answer, "application/json");
    return true;
}

void RecordingHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
