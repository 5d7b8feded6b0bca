#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The client's requests to the operator's and the meeting server's web services, on one
// network manager. Every answer is bounded by `maxAnswerBytes` (a larger one is cut off
// and counts as failed) and every request by `transferLimitMs`. `done` gets none when
// the request fails; it is not called when the context has gone by then.
class HttpService {
public:
    HttpService() = delete;

    static constexpr qint64 maxAnswerBytes = 16 * 1024 * 1024;
    static constexpr int transferLimitMs = 30000;

    using BytesDone = std::function<void(std::optional<QByteArray>)>;

    // A GET of one of the operator's web services, its answer read by JsonAnswer; none as
    // well when the answer is no JSON object.
    static void get(const QString& address, QObject* context,
        std::function<void(std::optional<QJsonObject>)> done);
    static std::optional<QJsonObject> read(const QByteArray& answer);

    // The bytes of an outside address (an http or https one; any other is not fetched).
    static void getBytes(const QUrl& address, QObject* context, BytesDone done);
    // A multipart form POST of one file under the form field `field`, with the file's name.
    static void upload(const QUrl& address, const QString& filePath, const QString& field,
        QObject* context, BytesDone done);
};
