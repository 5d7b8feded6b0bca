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
    QNetworkRequest request { QUrl(address) };
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network().get(request);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        if (reply->error() != QNetworkReply::NoError) {
            done(std::nullopt);
            return;
        }
        done(read(reply->readAll()));
    });
    // An answer that comes after the context has gone is still collected.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
