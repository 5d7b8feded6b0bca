/*
 * Fetches and uploads over one shared network manager and hands each finished answer to a
 * callback. Both requests check the address, get the same timeout and end in watch, which limits
 * the answer's size, reports the result and releases the reply.
 */
#include "classroom/WhiteboardHttp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

QNetworkAccessManager& network()
{
    // Owned by the application so that it goes before the event loop does.
    static QPointer<QNetworkAccessManager> manager;
    // The guarded pointer turns null when the application deletes the manager, so a dangling one
    // is not used.
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QNetworkRequest requestFor(const QUrl& address)
{
    QNetworkRequest request(address);
    // Qt's transfer timeout counts time without any bytes moving, so a slow but steady transfer
    // may take longer than this.
    request.setTransferTimeout(WhiteboardHttp::transferLimitMs);
    return request;
}

void watch(QNetworkReply* reply, QObject* context, WhiteboardHttp::Done done)
{
    // A larger answer is aborted as it arrives rather than held in memory.
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            // The total is -1 while the length is unknown, so the bytes received are tested as
            // well. An abort also ends in finished, with an error, and is reported as none.
            if (received > WhiteboardHttp::maxAnswerBytes || total > WhiteboardHttp::maxAnswerBytes)
                reply->abort();
        });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        if (reply->error() != QNetworkReply::NoError) {
            done(std::nullopt);
            return;
        }
        const QByteArray answer = reply->readAll();
        if (answer.size() > WhiteboardHttp::maxAnswerBytes) {
            done(std::nullopt);
            return;
        }
        done(answer);
    });
    // This connection hangs on the reply itself, so the reply is freed even when the context has
    // gone and the callback is dropped.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace

bool WhiteboardHttp::isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void WhiteboardHttp::get(const QUrl& address, QObject* context, Done done)
{
    if (!isWebAddress(address))
        return;
    watch(network().get(requestFor(address)), context, std::move(done));
}

void WhiteboardHttp::upload(
    const QUrl& address, const QString& filePath, QObject* context, Done done)
{
    if (!isWebAddress(address))
        return;
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return;
    }
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QString fileName = QFileInfo(filePath).fileName();
    // A quote would end the quoted file name in the header early: a"b.png is sent as a_b.png.
    fileName.replace(u'"', u'_');
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"Filedata\"; filename=\"%1\"").arg(fileName));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    part.setBodyDevice(file);
    // The body device is read while the upload runs, so the file must outlive this function. It
    // belongs to the form and the form to the reply, and deleting the reply frees all three.
    file->setParent(form);
    form->append(part);
    QNetworkReply* reply = network().post(requestFor(address), form);
    form->setParent(reply);
    watch(reply, context, std::move(done));
}
