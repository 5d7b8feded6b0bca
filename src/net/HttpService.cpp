#include "net/HttpService.h"

#include "util/JsonAnswer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

namespace {

constexpr int timeoutMs = 30000;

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
    request.setTransferTimeout(timeoutMs);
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

void HttpService::post(const QString& address, const QList<QPair<QString, QString>>& parameters,
    QObject* context, std::function<void(std::optional<QByteArray>)> done)
{
    QUrlQuery form;
    for (const auto& [name, value] : parameters)
        form.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
            QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QNetworkRequest request { QUrl(address) };
    request.setTransferTimeout(timeoutMs);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network().post(request, form.query(QUrl::FullyEncoded).toLatin1());
    // An answer beyond the limit is cut off where it is noticed.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        if (received > answerLimit)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        if (reply->error() != QNetworkReply::NoError) {
            done(std::nullopt);
            return;
        }
        done(reply->readAll());
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}
