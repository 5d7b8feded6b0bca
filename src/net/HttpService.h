#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QNetworkReply;

// GETs of the web services, their answers read whole into memory: never more than the
// `limit.httpanswer` setting, and an answer that announces or brings more is refused
// as a failed request. The callbacks are not called when the context has gone by then.
class HttpService {
public:
    HttpService() = delete;

    // The answer's bytes; none when the request fails or the answer is too large.
    static void fetch(const QString& address, QObject* context,
        std::function<void(std::optional<QByteArray>)> done);
    // An operator's answer read by JsonAnswer: none when the request fails or the answer
    // is no JSON; any JSON value otherwise.
    static void getValue(const QString& address, QObject* context,
        std::function<void(std::optional<QJsonValue>)> done);
    // The same, and none unless the answer is a JSON object.
    static void get(const QString& address, QObject* context,
        std::function<void(std::optional<QJsonObject>)> done);
    static std::optional<QJsonObject> read(const QByteArray& answer);

    // Ends a reply as failed (OperationCanceledError) once its answer is announced or
    // found to be larger than the setting; for replies made elsewhere (posts, uploads).
    static void limitAnswer(QNetworkReply* reply);
};
