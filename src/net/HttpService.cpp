#include "net/HttpService.h"

#include "util/JsonAnswer.h"
#include "util/Settings.h"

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

void HttpService::limitAnswer(QNetworkReply* reply)
{
    const qint64 limit = qMax(0, Settings::httpAnswerLimit.get());
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        bool known = false;
        const qint64 length
            = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > limit)
            reply->abort();
    });
    // An answer without a length, or with a false one, is stopped as it grows.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit] {
        if (reply->bytesAvailable() > limit)
            reply->abort();
    });
}

void HttpService::fetch(
    const QString& address, QObject* context, std::function<void(std::optional<QByteArray>)> done)
{
    QNetworkRequest request { QUrl(address) };
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network().get(request);
    limitAnswer(reply);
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

void HttpService::getValue(
    const QString& address, QObject* context, std::function<void(std::optional<QJsonValue>)> done)
{
    fetch(address, context, [done = std::move(done)](std::optional<QByteArray> answer) {
        done(answer ? JsonAnswer::readOperator(*answer) : std::nullopt);
    });
}

void HttpService::get(
    const QString& address, QObject* context, std::function<void(std::optional<QJsonObject>)> done)
{
    fetch(address, context, [done = std::move(done)](std::optional<QByteArray> answer) {
        done(answer ? read(*answer) : std::nullopt);
    });
}
