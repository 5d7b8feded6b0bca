#include "net/HttpService.h"

#include "util/JsonAnswer.h"
#include "util/OutsideAddress.h"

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
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QNetworkRequest requestFor(const QUrl& address)
{
    QNetworkRequest request(address);
    request.setTransferTimeout(HttpService::transferLimitMs);
    return request;
}

void watch(QNetworkReply* reply, QObject* context, HttpService::BytesDone done)
{
    // A larger answer is aborted as it arrives rather than held in memory.
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            if (received > HttpService::maxAnswerBytes || total > HttpService::maxAnswerBytes)
                reply->abort();
        });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        if (reply->error() != QNetworkReply::NoError) {
            done(std::nullopt);
            return;
        }
        const QByteArray answer = reply->readAll();
        if (answer.size() > HttpService::maxAnswerBytes) {
            done(std::nullopt);
            return;
        }
        done(answer);
    });
    // An answer that comes after the context has gone is still collected.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace

std::optional<QJsonObject> HttpService::read(const QByteArray& answer)
{
    const std::optional<QJsonValue> value = JsonAnswer::readOperator(answer);
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

void HttpService::get(
    const QString& address, QObject* context, std::function<void(std::optional<QJsonObject>)> done)
{
    watch(network().get(requestFor(QUrl(address))), context,
        [done = std::move(done)](
            std::optional<QByteArray> answer) { done(answer ? read(*answer) : std::nullopt); });
}

void HttpService::getBytes(const QUrl& address, QObject* context, BytesDone done)
{
    if (!OutsideAddress::isWebAddress(address))
        return;
    watch(network().get(requestFor(address)), context, std::move(done));
}

void HttpService::upload(const QUrl& address, const QString& filePath, const QString& field,
    QObject* context, BytesDone done)
{
    if (!OutsideAddress::isWebAddress(address))
        return;
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return;
    }
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    file->setParent(form);
    QString fileName = QFileInfo(filePath).fileName();
    fileName.replace(u'"', u'_');
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(field, fileName));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    part.setBodyDevice(file);
    form->append(part);
    QNetworkReply* reply = network().post(requestFor(address), form);
    form->setParent(reply);
    watch(reply, context, std::move(done));
}
