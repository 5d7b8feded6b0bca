/*
 * Fetches a JSON object by HTTP GET and passes it to a callback, or passes nullopt when the
 * transfer or the parsing fails. The path runs from get through read to withoutNulls, so callers
 * meet strings where the server sent nulls. Requests share one network manager.
 */
#include "views/OperatorRequest.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

QNetworkAccessManager& network()
{
    // Owned by the application so that it goes before the event loop does.
    static QPointer<QNetworkAccessManager> manager;
    // The QPointer turns null when the application deletes the manager, so a dangling pointer is
    // not reused.
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QJsonValue withoutNulls(const QJsonValue& value)
{
    if (value.isNull())
        return QString("");
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // Assigning through the iterator alters the local copy and keeps its keys, so the loop
        // stays valid while nested values are rewritten.
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = withoutNulls(*it);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = withoutNulls(*it);
        return array;
    }
    return value;
}

} // namespace

std::optional<QJsonObject> OperatorRequest::read(const QByteArray& answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.trimmed(), &error);
    // Valid JSON is not enough: a top-level array such as [1] also gives nullopt.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return withoutNulls(document.object()).toObject();
}

void OperatorRequest::get(
    const QString& address, QObject* context, std::function<void(std::optional<QJsonObject>)> done)
{
    QNetworkRequest request { QUrl(address) };
    // In milliseconds; a stalled transfer is aborted and then finishes with an error, so `done`
    // gets nullopt.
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
