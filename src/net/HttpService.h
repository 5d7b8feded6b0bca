#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The client's requests to the operator's and the meeting server's web services, on one
// network manager. Every answer is bounded by the `limit.httpanswer` setting (a larger
// one, announced or arriving, is cut off and counts as failed) and every request by
// `transferLimitMs`. `done` gets none when
// the request fails; it is not called, and the request is aborted, when the context has
// gone by then.
class HttpService {
public:
    HttpService() = delete;

    static constexpr int transferLimitMs = 30000;

    using BytesDone = std::function<void(std::optional<QByteArray>)>;

    // A GET of one of the operator's web services, its answer read by JsonAnswer; none as
    // well when the answer is no JSON object.
    static void get(const QString& address, QObject* context,
        std::function<void(std::optional<QJsonObject>)> done);
    static std::optional<QJsonObject> read(const QByteArray& answer);
    // The same GET, with any JSON value the answer holds; none when the request fails or
    // the answer is no JSON.
    static void getValue(const QString& address, QObject* context,
        std::function<void(std::optional<QJsonValue>)> done);

    // The bytes of an outside address (an http or https one; any other is not fetched).
    static void getBytes(const QUrl& address, QObject* context, BytesDone done);
    // A POST of form parameters to the meeting server, whose answers the caller reads as
    // they are.
    static void post(const QString& address, const QList<QPair<QString, QString>>& parameters,
        QObject* context, BytesDone done);
    // A multipart form POST of one file under the form field `field`, with the file's name.
    static void upload(const QUrl& address, const QString& filePath, const QString& field,
        QObject* context, BytesDone done);
};
