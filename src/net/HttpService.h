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

    static void get(const QString& address, QObject* context,
        std::function<void(std::optional<QJsonObject>)> done);
    static std::optional<QJsonObject> read(const QByteArray& answer);
};
