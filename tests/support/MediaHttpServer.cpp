#include "MediaHttpServer.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

MediaHttpServer::MediaHttpServer(QObject* parent)
    : QTcpServer(parent)
{
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // A request may come in several reads, so its bytes are kept on the socket until
                // the blank line that ends the headers.
                socket->setProperty(
                    "request", socket->property("request").toByteArray() + socket->readAll());
                const QByteArray request = socket->property("request").toByteArray();
                if (!request.contains("\r\n\r\n"))
                    return;
                socket->setProperty("request", QByteArray());
                answer(socket, request);
            });
        }
    });
}

void MediaHttpServer::serve(const QByteArray& path, const QByteArray& content)
{
    m_files.insert(path, content);
}

QString MediaHttpServer::url(const QByteArray& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QString::fromLatin1(path));
}

void MediaHttpServer::answer(QTcpSocket* socket, const QByteArray& request)
{
    const QList<QByteArray> words = request.split(' ');
    const QByteArray path = words.size() > 1 ? words[1] : QByteArray();
    if (!m_files.contains(path)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    const QByteArray& file = m_files[path];
    qsizetype from = 0;
    qsizetype to = file.size() - 1;
    const auto range = QRegularExpression(
        QStringLiteral("Range: bytes=(\\d+)-(\\d*)"), QRegularExpression::CaseInsensitiveOption)
                           .match(QString::fromLatin1(request));
    QByteArray head;
    if (range.hasMatch()) {
        from = range.captured(1).toLongLong();
        if (!range.captured(2).isEmpty())
            to = std::min<qsizetype>(to, range.captured(2).toLongLong());
        head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(from)
            + "-" + QByteArray::number(to) + "/" + QByteArray::number(file.size()) + "\r\n";
    } else {
        head = "HTTP/1.1 200 OK\r\n";
    }
    const QByteArray body = file.mid(from, std::max<qsizetype>(0, to - from + 1));
    socket->write(head + "Accept-Ranges: bytes\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n");
    if (m_rate <= 0) {
        socket->write(body);
        return;
    }
    auto* pacer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    const qsizetype end = m_stallAfter < 0 ? body.size() : std::min(body.size(), m_stallAfter);
    connect(pacer, &QTimer::timeout, socket, [socket, pacer, body, sent, end, rate = m_rate] {
        socket->write(body.mid(*sent, std::min<qsizetype>(rate, end - *sent)));
        *sent += rate;
        if (*sent >= end)
            pacer->deleteLater();
    });
    pacer->start(10);
}
