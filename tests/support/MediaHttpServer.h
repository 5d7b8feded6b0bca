#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>

// A loopback HTTP/1.1 server for the progressive reader: serves the files it was given
// by path, with Content-Length and single byte ranges as a file host does, and 404 for
// anything else. Can slow its sending down, so loading is seen to progress, and stall it.
class MediaHttpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit MediaHttpServer(QObject* parent = nullptr);

    void serve(const QByteArray& path, const QByteArray& content);
    // Bytes per 10 ms sent to each client; 0 sends at once.
    void setRate(int bytesPer10Ms) { m_rate = bytesPer10Ms; }
    // A paced answer stops after this many bytes of its body and keeps the connection
    // open, as a stalled download does; -1 sends it all.
    void stallAfter(qsizetype bytes) { m_stallAfter = bytes; }
    QString url(const QByteArray& path) const;

private:
    void answer(QTcpSocket* socket, const QByteArray& request);

    QMap<QByteArray, QByteArray> m_files;
    int m_rate = 0;
    qsizetype m_stallAfter = -1;
};
