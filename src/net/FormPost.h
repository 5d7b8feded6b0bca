#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// A POST of form parameters to one of the web services. `done` gets the answer's bytes,
// or none when the request fails, times out or the answer is larger than the limit; it
// is not called when the context has gone by then.
class FormPost {
public:
    FormPost() = delete;

    static constexpr qint64 answerLimit = 4 * 1024 * 1024;
    static constexpr int timeoutMs = 30000;

    static void send(const QString& address, const QList<QPair<QString, QString>>& parameters,
        QObject* context, std::function<void(std::optional<QByteArray>)> done);
};
