#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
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

    // A POST of form parameters to the meeting server, whose answers the caller reads as
    // they are. `done` gets the answer's bytes, or none when the request fails, takes
    // longer than the time-out or answers more than answerLimit bytes.
    static constexpr qint64 answerLimit = 4 * 1024 * 1024;
    static void post(const QString& address, const QList<QPair<QString, QString>>& parameters,
        QObject* context, std::function<void(std::optional<QByteArray>)> done);
};
