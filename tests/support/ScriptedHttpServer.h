#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

// An HTTP server on loopback for tests: records every request and answers each path
// as the test scripts it, at once or after a delay; unscripted paths get 404.
class ScriptedHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QUrl url;
        QString path() const { return url.path(); }
        QUrlQuery query() const { return QUrlQuery(url); }
        QByteArray contentType;
        QByteArray body;
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
    };
    using Script = std::function<Answer(const Request&)>;

    explicit ScriptedHttpServer(QObject* parent = nullptr);

    bool listenLocal();
    QString base() const;
    void answer(const QString& path, Script script);
    void answer(const QString& path, const QByteArray& body, int delayMs = 0);
    // Answers the paths no script is given for, instead of 404.
    void answerOthers(Script script) { m_others = std::move(script); }

    QList<Request> requests;
    // Runs the event loop until a request the client's HttpService makes (for `context`)
    // after everything else comes back with no other request made in between: answers
    // that lead to further requests have had theirs answered too. Bounded to a few rounds.
    void settle(QObject* context);
    // The requests to a path so far.
    QList<Request> requestsTo(const QString& path) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QHash<QString, Script> m_scripts;
    Script m_others;
    quint16 m_port = 0;
};
