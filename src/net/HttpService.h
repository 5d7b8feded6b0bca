#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// A GET of one of the operator's web services, its answer read by JsonAnswer. `done` gets none when
// the request fails or the answer is no JSON object; it is not called when the context has gone by
// then.
class HttpService {
public:
    HttpService() = delete;

    static constexpr qint64 largestAnswer = 4 * 1024 * 1024;

    static void get(const QString& address, QObject* context,
        std::function<void(std::optional<QJsonObject>)> done);
    // The answer's bytes, or none when the request fails or the answer is larger than
    // largestAnswer.
    static void fetch(const QString& address, QObject* context,
        std::function<void(std::optional<QByteArray>)> done);
    static std::optional<QJsonObject> read(const QByteArray& answer);
};
