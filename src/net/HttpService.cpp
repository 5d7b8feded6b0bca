#include "net/HttpService.h"

#include "util/JsonAnswer.h"

#include <QCoreApplication>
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
    fetch(address, context, [done = std::move(done)](std::optional<QByteArray> answer) {
        done(answer ? read(*answer) : std::nullopt);
    });
}

void HttpService::fetch(
    const QString& address, QObject* context, std::function<void(std::optional<QByteArray>)> done)
{
    QNetworkRequest request { QUrl(address) };
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network().get(request);
    // A server that keeps sending is cut off rather than read into memory.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        if (received > largestAnswer)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        if (reply->error() != QNetworkReply::NoError) {
            done(std::nullopt);
            return;
        }
        done(reply->readAll());
    });
    // An answer that comes after the context has gone is still collected.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
