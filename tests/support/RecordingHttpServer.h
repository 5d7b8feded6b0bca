#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QStringList>

// An HTTP server on loopback that answers every GET with one JSON text and records each
// request's path and query as they arrived, percent-encoding included.
class RecordingHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit RecordingHttpServer(QByteArray answer, QObject* parent = nullptr);

    // Listens on 127.0.0.1 at a free port; false when it cannot.
    bool listenLocal();
    QString base() const;
    const QStringList& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QByteArray m_answer;
    quint16 m_port = 0;
    QStringList m_requests;
};
